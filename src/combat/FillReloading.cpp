#include "combat/FillReloading.h"

#include "combat/WeaponLauncher.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace kv {

KV_REGISTER(FillReloading) {}

void FillReloading::awake() {
    Image* image = getComponent<Image>();
    if (!image)
        image = gameObject().getComponentInChildren<Image>(true);
    myTexture = image;
    if (!image)
        Log::error("[FillReloading] No Image component found on " + name() + " or its children.");
}

void FillReloading::update() {
    if (Image* image = myTexture.get())
        image->setFillAmount(WeaponLauncher::FillValue);
}

} // namespace kv
