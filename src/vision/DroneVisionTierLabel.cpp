/*
 * Keeps a text showing the current quality tier's name, rewriting it only when the tier differs
 * from the last one written.
 */
#include "vision/DroneVisionTierLabel.h"

#include "platform/ui/Text.h"
#include "vision/DroneVisionPerformanceManager.h"
#include "vision/DroneVisionQualityTierExtensions.h"

namespace kv {

KV_REGISTER(DroneVisionTierLabel) {
    KV_FIELD(label);
}

void DroneVisionTierLabel::update() {
    if (!label)
        label = Ref<Text>(getComponent<Text>());
    DroneVisionPerformanceManager* perf = DroneVisionPerformanceManager::Instance();
    // shown_ starts empty, and an empty optional equals no tier, so the first complete pass writes
    // the text.
    if (!label || !perf || shown_ == perf->currentTier)
        return;
    shown_ = perf->currentTier;
    label->setText("Quality: " + DroneVisionQualityTierExtensions::GetDisplayName(*shown_));
}

} // namespace kv
