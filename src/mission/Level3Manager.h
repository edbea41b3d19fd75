#pragma once

#include "mission/LevelScript.h"

namespace kv {

// Mission objective: exactly five tanks and three soldiers down at the same moment.
class Level3Manager : public LevelScript {
    KV_COMPONENT(Level3Manager, LevelScript)

public:
    static constexpr unsigned kParts = Watch | TypingPanelTimer | CompleteSound;

    Level3Manager() : LevelScript(kParts) {}

    void update() override;
    std::vector<KillNeed> killNeeds() const override;
};

} // namespace kv
