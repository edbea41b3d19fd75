/*
 * Copies the shared WeaponLauncher::FillValue into an image's fill amount on each update. The
 * image is looked up once, on awake, first on the object itself and then among its children.
 */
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
    if (!image) {
        // Without an image the component stays on its object and update does nothing.
        Log::error("[FillReloading] No Image component found on " + name() + " or its children.");
        return;
    }
    image_ = image;
    myTexture = image;
}

void FillReloading::update() {
    if (Image* image = image_.get())
        image->setFillAmount(WeaponLauncher::FillValue);
}

} // namespace kv
