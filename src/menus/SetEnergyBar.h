#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kv {

// The energy bar: its image's fill is "Energy", its text the energy in units of ten.
class SetEnergyBar : public Behaviour {
    KV_COMPONENT(SetEnergyBar, Behaviour)

public:
    static constexpr float MaxEnergy = 10.0f;
    static constexpr float UpdateInterval = 3.0f; // seconds

    Ref<Image> EnergyBar;
    Ref<Text> EnergyText;

    void start() override;
    void SetFillAmount();
};

} // namespace kv
