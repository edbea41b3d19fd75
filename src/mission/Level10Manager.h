#pragma once

#include "mission/LevelScript.h"

namespace kv {

// Escort mission: the friendly tank reaching the script's trigger clears the mission at once;
// losing it fails the mission 5 s later.
class Level10Manager : public LevelScript {
    KV_COMPONENT(Level10Manager, LevelScript)

public:
    static constexpr unsigned kParts = Watch | TypingPanelTimer | CompleteSound | FailSound | Offer;

    Level10Manager() : LevelScript(kParts) {}

    void update() override;
    void onTriggerEnter(Collider& other) override;
};

} // namespace kv
