#pragma once

#include "platform/core/Behaviour.h"

namespace kv {

// Keeps the settings screen's sensitivity slider (on the same object) in the store, so the
// drone's touch look can start from the player's choice.
class SensitivitySetting : public Behaviour {
    KV_COMPONENT(SensitivitySetting, Behaviour)

public:
    void start() override;
};

} // namespace kv
