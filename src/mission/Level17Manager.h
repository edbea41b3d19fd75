#pragma once

#include "mission/LevelScript.h"

namespace kv {

// Mission objective: exactly six soldiers, three rocket soldiers and two helicopters down at
// the same moment, while the boat keeps 10 units away from the script's object; closer fails
// the mission at once.
class Level17Manager : public LevelScript {
    KV_COMPONENT(Level17Manager, LevelScript)

public:
    static constexpr unsigned kParts = Watch | TypingPanel | CompleteSound | FailSound | Offer;

    Ref<GameObject> Boat;
    // The last measured distance to `Boat`.
    float dist = 0.0f; // (unit: world units)

    Level17Manager() : LevelScript(kParts) {}

    void update() override;
    // Also stops the enemies.
    void GameOver() override;
    std::vector<KillNeed> killNeeds() const override;

protected:
    void addUnsetReferences(std::vector<std::string>& out) const override;
};

} // namespace kv
