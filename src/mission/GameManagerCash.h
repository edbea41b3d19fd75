#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace kv {

// Shows the mission's `LevelCash` every frame.
class GameManagerCash : public Behaviour {
    KV_COMPONENT(GameManagerCash, Behaviour)

public:
    Ref<Text> myText;

    void start() override;
    void update() override;
};

} // namespace kv
