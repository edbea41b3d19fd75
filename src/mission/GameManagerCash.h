#pragma once

#include "mission/MissionCounterText.h"

namespace kv {

// Shows the mission's `LevelCash` on its own or a child's Text.
class GameManagerCash : public MissionCounterText {
    KV_COMPONENT(GameManagerCash, MissionCounterText)

protected:
    int counter() const override;
    Text* bind() override;
};

} // namespace kv
