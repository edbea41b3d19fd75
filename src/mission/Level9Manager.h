#pragma once

#include "mission/LevelScript.h"

namespace kv {

// Mission objective: the enemy tower destroyed. The enemy tank captain reaching the script's
// trigger fails the mission at once.
class Level9Manager : public LevelScript {
    KV_COMPONENT(Level9Manager, LevelScript)

public:
    static constexpr unsigned kParts = Watch | TypingPanelTimer | CompleteSound | FailSound | Offer;

    // The tower's enemy unit.
    Ref<Component> Tower;

    Level9Manager() : LevelScript(kParts) {}

    void update() override;
    void onTriggerEnter(Collider& other) override;
    std::vector<const GameObject*> objectiveTargets() const override;

protected:
    void addUnsetReferences(std::vector<std::string>& out) const override;
};

} // namespace kv
