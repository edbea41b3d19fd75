#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace kv {

// Shows "LevelName" once, at start.
class SetLevelName : public Behaviour {
    KV_COMPONENT(SetLevelName, Behaviour)

public:
    Ref<Text> myText;
    void start() override;
};

} // namespace kv
