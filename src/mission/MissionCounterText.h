#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace kv {

// Shows one of the mission's counters every frame on its Text, bound at start (by default
// the Text on its own object).
class MissionCounterText : public Behaviour {
    KV_COMPONENT(MissionCounterText, Behaviour)

public:
    Ref<Text> myText;
    void start() override;
    void update() override;

protected:
    virtual int counter() const = 0;
    virtual Text* bind() { return getComponent<Text>(); }
};

} // namespace kv
