#pragma once

#include "menus/ScrollSnapBase.h"

namespace kv {

// The hangar carousel of drones: opens on the equipped one.
class ScrollSnapRect1 : public ScrollSnapBase {
    KV_COMPONENT(ScrollSnapRect1, ScrollSnapBase)

protected:
    int storedStartPage() const override;
};

} // namespace kv
