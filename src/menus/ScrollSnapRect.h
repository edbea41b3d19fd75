#pragma once

#include "menus/ScrollSnapBase.h"

namespace kv {

// The level-selection carousel: opens on the page that holds the selected mission.
class ScrollSnapRect : public ScrollSnapBase {
    KV_COMPONENT(ScrollSnapRect, ScrollSnapBase)

public:
    Ref<AudioSource> changeSound;

    // The page that holds `mission`; negative for a negative mission.
    static int pageOfMission(int mission);

protected:
    int storedStartPage() const override;
    bool isLevelCarousel() const override { return true; }
    void onGlideStart() override;
};

} // namespace kv
