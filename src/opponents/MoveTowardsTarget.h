#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace kv {

// The interceptor: flies at 60 units per second to its target and blows up the rocket that
// carries it.
class MoveTowardsTarget : public Behaviour {
    KV_COMPONENT(MoveTowardsTarget, Behaviour)

public:
    Ref<GameObject> Target;
    float dist = 0.0f;
    Template Effect;

    void update() override;
};

} // namespace kv
