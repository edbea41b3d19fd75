#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace kv {

// Shows the mission's `LevelCoins` every frame.
class GameManagerCoins : public Behaviour {
    KV_COMPONENT(GameManagerCoins, Behaviour)

public:
    Ref<Text> myText;

    void start() override;
    void update() override;
};

} // namespace kv
