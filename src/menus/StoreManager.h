#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace kv {

class Button;
class Component;

// The currency store panel: its reward button trades a video of the legacy ad facade for
// coins and money.
class StoreManager : public Behaviour {
    KV_COMPONENT(StoreManager, Behaviour)

public:
    Ref<Button> RewardBtn;

    void start() override;
    void RewardVideo();

private:
    Ref<Component> facade_; // on the start-up scene's "ASP_Ads", which outlives it
};

} // namespace kv
