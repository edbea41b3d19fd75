#pragma once

#include "platform/core/Behaviour.h"

namespace kv {

// Shows the small banners each time its screen opens.
class BannerAdz : public Behaviour {
    KV_COMPONENT(BannerAdz, Behaviour)

public:
    void onEnable() override;
};

} // namespace kv
