#include "flow/LoadingBar.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"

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
    const float p = load->progress();
    if (Image* bar = getComponent<Image>())
        bar->setFillAmount(p);
    if (Text* t = _MyText.get())
        t->setText(percentText(p));
}

} // namespace kv
