#pragma once

#include "platform/core/Behaviour.h"

namespace kv {

// Turns a hangar model slowly about the vertical axis, on real time so it turns at any
// game speed.
class TurningModel : public Behaviour {
    KV_COMPONENT(TurningModel, Behaviour)

public:
    float degreesPerSecond = 30.0f;

    void update() override;
};

} // namespace kv
