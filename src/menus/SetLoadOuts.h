#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace kv {

// Shows as many loadout slots as the equipped drone carries.
class SetLoadOuts : public Behaviour {
    KV_COMPONENT(SetLoadOuts, Behaviour)

public:
    Ref<GameObject> Loadout1;
    Ref<GameObject> Loadout2;
    Ref<GameObject> Loadout3;
    Ref<GameObject> Loadout4;

    // Also when its panel opens again, since the equipped drone may have changed meanwhile.
    void onEnable() override;
};

} // namespace kv
