#pragma once

#include "mission/MissionCounterText.h"

namespace kv {

// Shows the mission's `LevelCoins` on its own or a child's Text.
class GameManagerCoins : public MissionCounterText {
    KV_COMPONENT(GameManagerCoins, MissionCounterText)

protected:
    int counter() const override;
    Text* bind() override;
};

} // namespace kv
