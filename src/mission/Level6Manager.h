#pragma once

#include "mission/LevelScript.h"

namespace kv {

// Mission objective: the enemy captain destroyed. A tank reaching the script's trigger fails
// the mission at once.
class Level6Manager : public LevelScript {
    KV_COMPONENT(Level6Manager, LevelScript)

public:
    static constexpr unsigned kParts = Watch | TypingPanelTimer | CompleteSound | FailSound | Offer;

    // The captain's enemy unit.
    Ref<Component> EnemyCaptain;

    Level6Manager() : LevelScript(kParts) {}

    void update() override;
    void onTriggerEnter(Collider& other) override;
    std::vector<const GameObject*> objectiveTargets() const override;

protected:
    void addUnsetReferences(std::vector<std::string>& out) const override;
};

} // namespace kv
