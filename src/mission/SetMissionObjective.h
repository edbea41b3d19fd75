#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace kv {

// Shows "LevelObjective" once, at start, on its own Text.
class SetMissionObjective : public Behaviour {
    KV_COMPONENT(SetMissionObjective, Behaviour)

public:
    Ref<Text> Mytext;
    void start() override;
};

} // namespace kv
