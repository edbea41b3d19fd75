#pragma once

namespace kv {

// An enemy unit that can be destroyed on request, credited like a kill (score, money,
// counters). Implemented by the enemy component (`EnemyAI`, src/opponents/); the mission's
// triggers (src/mission/) find it on the body that reached them.
class IEnemyUnit {
public:
    virtual ~IEnemyUnit() = default;
    virtual void Destroy_Me() = 0;
};

} // namespace kv
