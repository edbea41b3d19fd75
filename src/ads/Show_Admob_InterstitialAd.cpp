/*
 * Picks between two interstitial calls by the active scene's name each time the object is enabled,
 * after checking that there is a manager, a connection and no ad removal.
 */
#include "ads/Show_Admob_InterstitialAd.h"

#include "ads/Ads_Manager.h"
#include "game/ProgressKeys.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/Application.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"

#include <algorithm>

namespace kv {

KV_REGISTER(Show_Admob_InterstitialAd) {
    KV_FIELD(maxScenes);
}

void Show_Admob_InterstitialAd::awake() {
    mediation = Ads_Manager::instance;
}

void Show_Admob_InterstitialAd::onEnable() {
    Ads_Manager* m = mediation.get();
    if (!m || Application::internetReachability() == NetworkReachability::NotReachable ||
        Prefs::getInt(keys::RemoveAds) == 1)
        return;
    const std::string scene = SceneManager::activeScene().name;
    // Names must match exactly, case included. An empty list sends every scene to
    // ShowAdmobInterstitial.
    if (std::find(maxScenes.begin(), maxScenes.end(), scene) != maxScenes.end())
        m->ShowMaxInterstitial();
    else
        m->ShowAdmobInterstitial();
}

} // namespace kv
