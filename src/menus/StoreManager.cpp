/*
 * Looks up the ad facade once at start and hooks the reward button to RewardVideo, which requests
 * a video and then reports the press to analytics.
 */
#include "menus/StoreManager.h"

#include "game/ILegacyAds.h"
#include "game/Seams.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/analytics/Analytics.h"
#include "platform/ui/Button.h"

#include <cstdint>

namespace kv {

KV_REGISTER(StoreManager) {
    KV_FIELD(RewardBtn);
    KV_OP(RewardVideo);
}

void StoreManager::start() {
    facade_ = Seams::component(Seams::onObjectNamed<ILegacyAds>("ASP_Ads"));
    if (!facade_.get())
        Log::warning("[StoreManager] No ad facade on \"ASP_Ads\"; the reward button pays nothing.");
    if (Button* b = RewardBtn.get())
        b->onClick().addListener([this] { RewardVideo(); });
}

void StoreManager::RewardVideo() {
    // The reference holds a plain Component, so the ad interface comes from a cast. Without a
    // facade the cast gives null and the press ends here, with no event sent.
    Component* c = facade_.get();
    auto* ads = dynamic_cast<ILegacyAds*>(c);
    if (!ads || c->isDestroyPending())
        return;
    ads->ShowRewardedVideo();
    Analytics::customEvent(
        "RewardAdsBtn_Cliked",
        {{"Menu:", static_cast<std::int64_t>(SceneManager::activeScene().buildIndex)}});
}

} // namespace kv
