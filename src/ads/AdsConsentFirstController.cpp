/*
 * Runs the consent step and the splash before the game's scene 1. The stored ConsentAd value
 * decides in start() which panel opens; Okbutton() sets it and moves on to the splash, which loads
 * the scene after a delay. The link buttons use the remote addresses, or the built-in ones when
 * those are missing.
 */
#include "ads/AdsConsentFirstController.h"

#include "ads/PlayerConsent.h"
#include "ads/RemoteConfigurationSetting.h"
#include "game/ProgressKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/Application.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ServiceSettings.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"

namespace kv {

KV_REGISTER(AdsConsentFirstController) {
    KV_FIELD(userSplash);
    KV_FIELD(consentadPanel);
    KV_FIELD(PrivacyLink);
    KV_FIELD(fillBar);
    KV_OP(Okbutton);
    KV_OP(PrivacyOpen);
    KV_OP(MoreGamesOpen);
    KV_OP(LoadConsent);
    KV_OP(UserSplashScreen);
    KV_OP(MainMenu);
}

namespace {
// A reference that yields no object is skipped, so a panel left unset does no harm.
void setActive(const Ref<GameObject>& o, bool active) {
    if (GameObject* g = o.get())
        g->setActive(active);
}

// The remote address, or the built-in one while there is none: a link the player presses
// before consenting must lead somewhere, also on a first start without the network.
std::string addressOr(const std::string RemoteConfigurationSetting::*field,
                      const std::string& builtIn) {
    // Missing settings and an empty field are treated alike. The member pointer lets both link
    // buttons share this check.
    const RemoteConfigurationSetting* r = RemoteConfigurationSetting::instance.get();
    return r && !(r->*field).empty() ? r->*field : builtIn;
}
} // namespace

void AdsConsentFirstController::start() {
    Time::setTimeScale(1.0f);
    // Only 0 opens the consent panel; once Okbutton() has stored 1, later starts go straight to
    // the splash.
    if (Prefs::getInt(keys::ConsentAd) == 0)
        LoadConsent();
    else
        UserSplashScreen();
    if (const RemoteConfigurationSetting* r = RemoteConfigurationSetting::instance.get();
        r && !r->privacyPolicy.empty())
        PrivacyLink = r->privacyPolicy;
}

void AdsConsentFirstController::Okbutton() {
    Prefs::setInt(keys::ConsentAd, 1);
    PlayerConsent::tellMediationNetwork(); // it may have started before the player agreed
    UserSplashScreen();
}

void AdsConsentFirstController::LoadConsent() {
    setActive(userSplash, false);
    setActive(consentadPanel, true);
}

void AdsConsentFirstController::UserSplashScreen() {
    setActive(userSplash, true);
    setActive(consentadPanel, false);
    // Both paths, with consent already stored or just given, reach the scene through this delayed
    // call.
    invoke(&AdsConsentFirstController::MainMenu, kSplashSeconds);
}

void AdsConsentFirstController::MainMenu() {
    SceneManager::loadScene(1);
}

void AdsConsentFirstController::PrivacyOpen() {
    // Looked up at each press, so remote settings that arrive after start() are used.
    Application::openURL(addressOr(&RemoteConfigurationSetting::privacyPolicy,
                                   ServiceSettings::current().privacyPolicy));
}

void AdsConsentFirstController::MoreGamesOpen() {
    Application::openURL(
        addressOr(&RemoteConfigurationSetting::moreGames, ServiceSettings::current().moreGames));
}

} // namespace kv
