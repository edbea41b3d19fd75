#pragma once

#include "platform/core/Behaviour.h"

namespace kv {

// A radar sweep: one degree about its own up axis per frame.
class RotateRadar : public Behaviour {
    KV_COMPONENT(RotateRadar, Behaviour)

public:
    void update() override;
};

} // namespace kv
