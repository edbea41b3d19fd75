#pragma once

namespace kv {

// The player's target locks, as a struck enemy sees them. Implemented by the player
// controller (`PlayerController`, src/combat/) on "Fighter"; called by the enemy component
// (`EnemyAI`, src/opponents/) when a target missile strikes it.
class ITargetLocks {
public:
    virtual ~ITargetLocks() = default;
    virtual int lockCount() const = 0;
    // Opens locking and the next salvo again.
    virtual void TurnON_ShootTarget_Once() = 0;
};

} // namespace kv
