#pragma once

#include "platform/core/Behaviour.h"

namespace kv {

// Hides its object a while after each time it is shown (a brief notice).
class DeactivateTime : public Behaviour {
    KV_COMPONENT(DeactivateTime, Behaviour)

public:
    float Time_Active = 2.0f; // (unit: game seconds)

    void onEnable() override;
    void Deactivat_Me();
};

} // namespace kv
