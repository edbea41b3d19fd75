#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace kv {

// Shows "+" and the score of the last destroyed enemy each time one is destroyed.
class SetScoreText : public Behaviour {
    KV_COMPONENT(SetScoreText, Behaviour)

public:
    Ref<Text> myText;
    void start() override;
    void onDisable() override;

private:
    EventConnection<> scored_;
};

} // namespace kv
