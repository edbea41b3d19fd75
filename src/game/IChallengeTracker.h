#pragma once

#include <string>

namespace kv {

// The side-challenge tracker that destroyed enemies report to with their tag. Implemented by
// `LevelArrangment_UI` (src/menus/) on the object "LevelUIarrangments"; the enemy unit
// (`EnemyAI`, src/opponents/) finds it there.
class IChallengeTracker {
public:
    virtual ~IChallengeTracker() = default;
    virtual void UpdateChallenges(std::string ObjectTag) = 0;
};

} // namespace kv
