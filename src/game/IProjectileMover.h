#pragma once

namespace kv {

class GameObject;

// What an enemy weapon (src/opponents/) tells the mover of the projectile it created: where to
// fly, and to stop. Implemented by the homing missile (`MoverMissile`) and the enemy bullet
// (`MoverBullet`) of src/combat/.
class IProjectileMover {
public:
    virtual ~IProjectileMover() = default;
    virtual void flyTo(GameObject* target) = 0;
    virtual void halt() = 0;
};

} // namespace kv
