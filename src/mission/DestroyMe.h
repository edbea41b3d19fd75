#pragma once

#include "platform/core/Behaviour.h"

namespace kv {

// Removes its object a set time after it starts (effects, wrecks).
class DestroyMe : public Behaviour {
    KV_COMPONENT(DestroyMe, Behaviour)

public:
    float destroy_time = 0.0f; // (unit: game seconds)

    void start() override;
};

} // namespace kv
