#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace kv {

class Ads_Manager;

// Shows the medium rectangle a little after its screen opens and hides it when it closes.
class ShowMediumRectangle : public Behaviour {
    KV_COMPONENT(ShowMediumRectangle, Behaviour)

public:
    Ref<Ads_Manager> mediation; // found when the component is created
    bool after_2o5_Sec = true;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void AfterDelayShowMediumBanner();
};

} // namespace kv
