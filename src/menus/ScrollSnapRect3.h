#pragma once

#include "menus/ScrollSnapBase.h"

namespace kv {

// The hangar carousel of missiles: opens on the equipped one.
class ScrollSnapRect3 : public ScrollSnapBase {
    KV_COMPONENT(ScrollSnapRect3, ScrollSnapBase)

protected:
    int storedStartPage() const override;
};

} // namespace kv
