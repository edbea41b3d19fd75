#pragma once

namespace kv {

// A projectile that shows an icon on the screen: the enemy rocket (`RPG`, src/opponents/).
// The impact component (`Damage`, src/combat/) removes the icon with the projectile.
class IProjectileIcon {
public:
    virtual ~IProjectileIcon() = default;
    virtual void removeIcon() = 0;
};

} // namespace kv
