#pragma once

namespace kv {

// The player's trigger, as the mission controller sees it. Implemented by the player's drone
// controller (`PlayerController`, src/combat/), whose registered ShootUp is this method.
class IPlayerFiring {
public:
    virtual ~IPlayerFiring() = default;
    // Releases the fire button: the drone stops firing.
    virtual void ShootUp() = 0;
};

} // namespace kv
