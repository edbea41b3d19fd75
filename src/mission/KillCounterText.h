#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace kv {

// Shows one of the mission's kill counters every frame on its own Text.
class KillCounterText : public Behaviour {
    KV_COMPONENT(KillCounterText, Behaviour)

public:
    Ref<Text> myText;
    void start() override;
    void update() override;

protected:
    virtual int counter() const = 0;
};

} // namespace kv
