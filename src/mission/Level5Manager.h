#pragma once

#include "mission/LevelScript.h"

namespace kv {

// Mission objective: any twelve enemies down; clears 4 s later with the panel left up.
class Level5Manager : public LevelScript {
    KV_COMPONENT(Level5Manager, LevelScript)

public:
    static constexpr unsigned kParts = Watch | TypingPanelTimer | CompleteSound;

    Level5Manager() : LevelScript(kParts) {}

    void update() override;
    std::vector<KillNeed> killNeeds() const override;
};

} // namespace kv
