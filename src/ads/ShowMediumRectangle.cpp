#include "ads/ShowMediumRectangle.h"

#include "ads/Ads_Manager.h"
#include "game/ProgressKeys.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/Application.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(ShowMediumRectangle) {
    KV_FIELD(after_2o5_Sec);
    KV_OP(AfterDelayShowMediumBanner);
}

void ShowMediumRectangle::awake() {
    mediation = Ads_Manager::instance;
}

void ShowMediumRectangle::onEnable() {
    if (!after_2o5_Sec) {
        AfterDelayShowMediumBanner();
        return;
    }
    // Real seconds: on the pause screen the game clock is all but stopped. The routine ends
    // with the screen, so a screen closed early shows nothing.
    startRoutine([](ShowMediumRectangle* self) -> Routine {
        co_await WaitForSecondsRealtime{3.07f};
        self->AfterDelayShowMediumBanner();
    }(this));
}

void ShowMediumRectangle::AfterDelayShowMediumBanner() {
    Ads_Manager* m = mediation.get();
    if (m && Application::internetReachability() != NetworkReachability::NotReachable &&
        Prefs::getInt(keys::RemoveAds) != 1)
        m->ShowMediumBanner();
}

void ShowMediumRectangle::onDisable() {
    if (Ads_Manager* m = mediation.get())
        m->HideMediumBanner();
}

} // namespace kv
