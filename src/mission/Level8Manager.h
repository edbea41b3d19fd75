#pragma once

#include "mission/LevelScript.h"

namespace kv {

// Mission objective: the enemy tower destroyed.
class Level8Manager : public LevelScript {
    KV_COMPONENT(Level8Manager, LevelScript)

public:
    static constexpr unsigned kParts = Watch | TypingPanelTimer | CompleteSound | Offer;

    // The tower's enemy unit.
    Ref<Component> Tower;

    Level8Manager() : LevelScript(kParts) {}

    void update() override;
    std::vector<const GameObject*> objectiveTargets() const override;

protected:
    void addUnsetReferences(std::vector<std::string>& out) const override;
};

} // namespace kv
