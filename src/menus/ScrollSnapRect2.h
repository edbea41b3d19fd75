#pragma once

#include "menus/ScrollSnapBase.h"

namespace kv {

// The hangar carousel of mini-guns: opens on the equipped one.
class ScrollSnapRect2 : public ScrollSnapBase {
    KV_COMPONENT(ScrollSnapRect2, ScrollSnapBase)

protected:
    int storedStartPage() const override;
};

} // namespace kv
