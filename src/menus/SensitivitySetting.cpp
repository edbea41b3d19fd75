/*
 * Loads the stored sensitivity into the slider once at start, then writes each later change
 * straight back to the store.
 */
#include "menus/SensitivitySetting.h"

#include "game/ProgressKeys.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Slider.h"

namespace kv {

KV_REGISTER(SensitivitySetting) {
    t.require<Slider>();
}

void SensitivitySetting::start() {
    auto* slider = getComponent<Slider>();
    if (!slider) {
        Log::warning("[SensitivitySetting] No Slider on " + name() + "; the setting is not kept.");
        return;
    }
    // Absent (0) keeps the slider's authored value.
    if (float stored = Prefs::getFloat(keys::Sensitivity); stored > 0.0f)
        slider->setValueWithoutNotify(stored);
    // Captures nothing, so it does not depend on this component staying alive.
    slider->onValueChanged().addListener([](float v) { Prefs::setFloat(keys::Sensitivity, v); });
}

} // namespace kv
