/*
 * Polls the stored energy at a fixed interval and mirrors it in an image and a text.
 */
#include "menus/SetEnergyBar.h"

#include "game/ProgressKeys.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"

#include <cmath>

namespace kv {

KV_REGISTER(SetEnergyBar) {
    KV_FIELD(EnergyText);
    KV_OP(SetFillAmount);
}

void SetEnergyBar::start() {
    // An image on the object itself wins over one found among its children.
    EnergyBar = getComponent<Image>();
    if (!EnergyBar)
        EnergyBar = gameObject().getComponentInChildren<Image>(true);
    if (!EnergyBar) {
        Log::error("[SetEnergyBar] No Image component found on " + name() + " or its children.");
        return;
    }
    // The repeating call first fires after one interval, so this one fills the bar at once.
    SetFillAmount();
    invokeRepeating(&SetEnergyBar::SetFillAmount, UpdateInterval, UpdateInterval);
}

void SetEnergyBar::SetFillAmount() {
    if (!EnergyBar)
        return;
    // Energy is a fraction of full: 0.25 gives 2.5 and shows 2/10, while 0.75 gives 7.5 and shows
    // 8/10.
    float energy = Prefs::getFloat(keys::Energy);
    EnergyBar->setFillAmount(energy);
    // Halves go to the even neighbour (nearbyint in the default rounding mode).
    if (EnergyText)
        EnergyText->setText(std::to_string(static_cast<int>(std::nearbyint(energy * MaxEnergy))) +
                            "/" + std::to_string(static_cast<int>(std::nearbyint(MaxEnergy))));
}

} // namespace kv
