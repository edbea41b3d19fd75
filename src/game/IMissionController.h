#pragma once

namespace kv {

// The mission controller as the other folders see it: the outcome flags and run values they
// raise, and the scene's bomber count. Implemented by `GameManager` (src/mission/), found by
// Seams::find or on the object "GameManager".
class IMissionController {
public:
    virtual ~IMissionController() = default;
    // Raises LevelCleared: the mission is won.
    virtual void raiseLevelCleared() = 0;
    // Raises GameOver: the mission is lost.
    virtual void raiseGameOver() = 0;
    // The bombers still standing in this scene (BomberCount).
    virtual int& bomberCount() = 0;
    // LevelCash, the money earned in this run.
    virtual void addLevelCash(int amount) = 0;
    // friendKilled, the friendly units lost in this run.
    virtual void countFriendKilled() = 0;
};

} // namespace kv
