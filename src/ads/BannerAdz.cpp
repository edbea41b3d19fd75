/*
 * Asks the ad manager for its small banners on each enable, unless there is no manager, no
 * connection, or RemoveAds is stored as 1.
 */
#include "ads/BannerAdz.h"

#include "ads/Ads_Manager.h"
#include "game/ProgressKeys.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/Application.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(BannerAdz) {}

void BannerAdz::onEnable() {
    Ads_Manager* m = Ads_Manager::instance.get();
    if (m && Application::internetReachability() != NetworkReachability::NotReachable &&
        Prefs::getInt(keys::RemoveAds) != 1)
        m->ShowSmallBanner();
}

} // namespace kv
