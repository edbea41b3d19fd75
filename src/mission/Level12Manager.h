#pragma once

#include "mission/LevelScript.h"

namespace kv {

// Mission objective: more than thirteen soldiers and more than two tanks down; more than four
// friendly losses fail the mission first. The objective panel stays up until the outcome.
class Level12Manager : public LevelScript {
    KV_COMPONENT(Level12Manager, LevelScript)

public:
    static constexpr unsigned kParts = Watch | TypingPanel | CompleteSound | FailSound | Offer;

    Level12Manager() : LevelScript(kParts) {}

    void update() override;
    std::vector<KillNeed> killNeeds() const override;
};

} // namespace kv
