#pragma once

#include "mission/LevelScript.h"

namespace kv {

// Mission objective: exactly five soldiers down at once.
class Level1Manager : public LevelScript {
    KV_COMPONENT(Level1Manager, LevelScript)

public:
    static constexpr unsigned kParts = Watch | TypingPanelTimer | CompleteSound;

    Level1Manager() : LevelScript(kParts) {}

    void update() override;
    std::vector<KillNeed> killNeeds() const override;
};

} // namespace kv
