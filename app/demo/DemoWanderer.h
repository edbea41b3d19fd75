#pragma once

#include "platform/core/Behaviour.h"

namespace kv::demo {

// Drifts in a random direction and turns a little every fixed step.
class DemoWanderer : public Behaviour {
    KV_COMPONENT(DemoWanderer, Behaviour)

public:
    void start() override;
    void fixedUpdate() override;

private:
    Vector3 velocity_;
};

} // namespace kv::demo
