/*
 * Shows the progress of a scene load as an image fill and a percentage. The load comes from the
 * subclass through handle(), and update does nothing while that is empty. When a different load
 * appears, update stops the waiting animation and keeps the current fill as the lowest value to
 * show.
 */
#include "flow/LoadingBar.h"

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace kv {

KV_REGISTER(LoadingBar) {
    KV_FIELD(_MyText);
}

std::string LoadingBar::percentText(float fraction) {
    // The small offset keeps 0.29 from reading as 28 through float rounding.
    const int whole = static_cast<int>(std::floor(fraction * 100.0f + 1e-4f));
    return std::to_string(whole) + "%";
}

void LoadingBar::start() {
    if (Text* t = _MyText.get())
        t->setText("0%");
    else
        Log::warning(std::string(type().name()) + " on \"" + name() + "\": _MyText is not set");
}

void LoadingBar::update() {
    const std::shared_ptr<SceneLoad>& load = handle();
    if (!load)
        return;
    Image* bar = getComponent<Image>();
    // Holding the load in followed_ makes the takeover run once for each load, not every frame.
    if (load != followed_) {
        followed_ = load;
        from_ = bar ? bar->fillAmount() : 0.0f;
        if (Animation* wait = getComponent<Animation>())
            wait->stop();
    }
    // If the wait left the bar at 0.4, a load at 0.1 still shows 40% and the bar moves on once
    // progress passes 0.4.
    const float p = std::max(load->progress(), from_);
    if (bar)
        bar->setFillAmount(p);
    if (Text* t = _MyText.get())
        t->setText(percentText(p));
}

} // namespace kv
