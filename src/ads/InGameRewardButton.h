#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace kv {

class Button;

// The in-mission button that trades a rewarded video for coins and money.
class InGameRewardButton : public Behaviour {
    KV_COMPONENT(InGameRewardButton, Behaviour)

public:
    static constexpr int RewardCoins = 3;
    static constexpr int RewardMoney = 300;

    Ref<Button> _button; // on the same object, found when the component is created

    void awake() override;
    void OnClick();

    // Pays into the store, and into this mission's earnings and button while `self` is there:
    // the video may end after the mission scene is gone.
    static void grant(const Ref<InGameRewardButton>& self);
};

} // namespace kv
