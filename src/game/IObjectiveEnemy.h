#pragma once

namespace kv {

// An enemy a level script (src/mission/) watches: its destruction can be the mission's
// objective, and a script may let it turn towards its targets later in the mission.
// Implemented by the enemy component (`EnemyAI`, src/opponents/) as its `Destroyed` and
// `DoNotLookat`.
class IObjectiveEnemy {
public:
    virtual ~IObjectiveEnemy() = default;
    virtual bool isDestroyed() const = 0;
    virtual void setDoNotLookat(bool value) = 0;
};

} // namespace kv
