#pragma once

namespace kv {

// An enemy the player can lock with the target-missile rack, locked once for its life.
// Implemented by the enemy component (`EnemyAI`, src/opponents/) as its `Registered` mark; the
// player controller (src/combat/) finds it on the tapped object.
class ILockable {
public:
    virtual ~ILockable() = default;
    virtual bool isRegistered() const = 0;
    virtual void markRegistered() = 0;
};

} // namespace kv
