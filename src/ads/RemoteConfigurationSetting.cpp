/*
 * Fetches the remote configuration, copies it into this component's fields and then starts the ad
 * networks with them. Control runs from start through servicesStarted to fetchCompleted, with the
 * service's callbacks between the steps. Meanwhile update watches a deadline and abandons a fetch
 * that takes too long. With no service installed, start calls fetchCompleted directly, so the
 * networks are started then too.
 */
#include "ads/RemoteConfigurationSetting.h"

#include "game/IAdNetworkStart.h"
#include "game/Seams.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/TypeBuilder.h"
#include "platform/services/ServiceSettings.h"

#include <iterator>
#include <variant>

namespace kv {

namespace {
using C = RemoteConfigurationSetting;
using Target = std::variant<bool C::*, float C::*, std::string C::*>;
// Ties a key to the field it fills. The type of the member pointer selects the variant's
// alternative, and through it the getter that readKeys calls, so a new key of these three types
// needs only a row here and a higher kKeyCount.
struct RemoteKey {
    const char* key;
    Target field;
};

// In the order they are read; "ShowGameExitInter" is read twice, into two fields.
const RemoteKey kKeys[] = {
    {"AdmobBanner", &C::AdmobBanner},
    {"AdmobMediumBanner", &C::AdmobMediumBanner},
    {"AdmobIntertital", &C::AdmobIntertital},
    {"AdmobRewarded", &C::AdmobRewarded},
    {"AdmobAppOpen", &C::AdmobAppOpen},
    {"AdBanner", &C::AdBanner},
    {"AdBannerAdaptive", &C::AdBannerAdaptive},
    {"AdBanner2", &C::AdBanner2},
    {"AdMrec", &C::AdMrec},
    {"AdInter", &C::AdInter},
    {"AdAppopen", &C::AdAppopen},
    {"FirstAppOpen", &C::FirstAppOpen},
    {"InGameAppOpen", &C::InGameAppOpen},
    {"AdAppopen2", &C::AdAppopen2},
    {"FirstAppOpen2", &C::FirstAppOpen2},
    {"InGameAppOpen2", &C::InGameAppOpen2},
    {"InGameAppOpen3", &C::InGameAppOpen3},
    {"FirstAppOpen3", &C::FirstAppOpen3},
    {"AdAppopen3", &C::AdAppopen3},
    {"InterMaxCloseAppOpen", &C::InterMaxCloseAppOpen},
    {"InterAdmobCloseAppOpen", &C::InterAdmobCloseAppOpen},
    {"IsShowFirstIntertital", &C::IsShowFirstIntertital},
    {"AdmobIntertitalFirst", &C::AdmobIntertitalFirst},
    {"IsShowSecondIntertital", &C::IsShowSecondIntertital},
    {"AdmobIntertitalSecond", &C::AdmobIntertitalSecond},
    {"IsShowThirdIntertital", &C::IsShowThirdIntertital},
    {"AdmobIntertitalThird", &C::AdmobIntertitalThird},
    {"IsShowFourthIntertital", &C::IsShowFourthIntertital},
    {"AdmobIntertitalFourth", &C::AdmobIntertitalFourth},
    {"AdmobTimerInterstitial", &C::AdmobTimerInterstitial},
    {"Force_update", &C::Force_update},
    {"ShowPrice", &C::ShowPrice},
    {"InterMaxMissAdmob", &C::InterMaxMissAdmob},
    {"InterAdmobMissMax", &C::InterAdmobMissMax},
    {"RewardedMaxMissAdmob", &C::RewardedMaxMissAdmob},
    {"RewardedAdmobMissMax", &C::RewardedAdmobMissMax},
    {"FirstMaxAdBeforeGP", &C::FirstMaxAdBeforeGP},
    {"GameplayAdsDealy", &C::InGameADTime},
    {"InGameReward", &C::InGameRewardInterval},
    {"moreGames", &C::moreGames},
    {"privacyPolicy", &C::privacyPolicy},
    {"rateUs", &C::rateUs},
    {"ShowGameExitInter", &C::ShowExitInter},
    {"ShowGameExitInter", &C::MainMenuExitAdmobInterstitial},
};

// Stops the build when a row is added or lost without a change to kKeyCount: 43 keys plus the
// repeated one make 44 rows.
static_assert(std::size(kKeys) == C::kKeyCount + 1, "43 keys, one of them read twice");

// A delay in seconds; anything outside reads as the default (unit: s).
constexpr float kMaxDelay = 24 * 3600;
} // namespace

KV_REGISTER(RemoteConfigurationSetting) {
    KV_FIELD(adsManager);
    KV_FIELD(AdmobBanner);
    KV_FIELD(AdmobMediumBanner);
    KV_FIELD(AdmobIntertital);
    KV_FIELD(AdmobRewarded);
    KV_FIELD(AdmobAppOpen);
    KV_FIELD(AdBanner);
    KV_FIELD(AdBannerAdaptive);
    KV_FIELD(AdBanner2);
    KV_FIELD(AdMrec);
    KV_FIELD(AdInter);
    KV_FIELD(AdAppopen);
    KV_FIELD(FirstAppOpen);
    KV_FIELD(InGameAppOpen);
    KV_FIELD(AdAppopen2);
    KV_FIELD(FirstAppOpen2);
    KV_FIELD(InGameAppOpen2);
    KV_FIELD(InGameAppOpen3);
    KV_FIELD(FirstAppOpen3);
    KV_FIELD(AdAppopen3);
    KV_FIELD(InterMaxCloseAppOpen);
    KV_FIELD(InterAdmobCloseAppOpen);
    KV_FIELD(IsShowFirstIntertital);
    KV_FIELD(AdmobIntertitalFirst);
    KV_FIELD(IsShowSecondIntertital);
    KV_FIELD(AdmobIntertitalSecond);
    KV_FIELD(IsShowThirdIntertital);
    KV_FIELD(AdmobIntertitalThird);
    KV_FIELD(IsShowFourthIntertital);
    KV_FIELD(AdmobIntertitalFourth);
    KV_FIELD(AdmobTimerInterstitial);
    KV_FIELD(Force_update);
    KV_FIELD(ShowPrice);
    KV_FIELD(InterMaxMissAdmob);
    KV_FIELD(InterAdmobMissMax);
    KV_FIELD(RewardedMaxMissAdmob);
    KV_FIELD(RewardedAdmobMissMax);
    KV_FIELD(FirstMaxAdBeforeGP);
    KV_FIELD(InGameADTime);
    KV_FIELD(InGameRewardInterval);
    KV_FIELD(moreGames);
    KV_FIELD(privacyPolicy);
    KV_FIELD(rateUs);
    KV_FIELD(ShowExitInter);
    KV_FIELD(MainMenuExitAdmobInterstitial);
    // No key fills the fields from here down, so a fetch leaves them as they are.
    // AdmobTimerIntertital, the last one, is a different field from AdmobTimerInterstitial, which
    // a key does fill.
    KV_FIELD(IsShowFirstSplashIntertital);
    KV_FIELD(AdmobIntertitalFirstSplash);
    KV_FIELD(IsShowSecSplashIntertital);
    KV_FIELD(AdmobIntertitalSecSplash);
    KV_FIELD(AdmobGenericIntertital);
    KV_FIELD(IsShowTimerIntertital);
    KV_FIELD(AdmobTimerIntertital);
}

// Gives the three links a value from construction on, before readKeys assigns them.
RemoteConfigurationSetting::RemoteConfigurationSetting() {
    const ServiceSettings& s = ServiceSettings::current();
    moreGames = s.moreGames;
    privacyPolicy = s.privacyPolicy;
    rateUs = s.rateUs;
}

void RemoteConfigurationSetting::start() {
    // A second copy of the component stops here, so it neither fetches nor starts the networks
    // again.
    if (!SingleInstance::claim(instance, *this))
        return; // the run already fetched
    // The fetch may complete after a scene change, and both its callbacks and the deadline in
    // update need this object alive.
    gameObject().keepThroughSceneChanges();
    RemoteConfigService* service = RemoteConfigService::current();
    if (!service) {
        Log::warning("[RemoteConfigurationSetting] No remote configuration service is installed; "
                     "the default values are used");
        fetchCompleted(ConfigOrigin::Default);
        return;
    }
    service->initializeAsync(
        this, [this](const std::optional<std::string>& error) { servicesStarted(error); });
}

void RemoteConfigurationSetting::servicesStarted(const std::optional<std::string>& error) {
    // An error is only logged: the fetch still goes ahead, so that the run reaches fetchCompleted
    // and the ad networks get started.
    if (error)
        Log::error("[RemoteConfigurationSetting] The services platform failed to start: " + *error);
    else
        Log::info("[RemoteConfigurationSetting] The services platform started.");
    RemoteConfigService* service = RemoteConfigService::current();
    if (!service)
        return;
    // The handler, waiting_ and the deadline are all set before fetchConfigs. If the fetch
    // completed during that call, setting waiting_ afterwards would leave it true with nothing
    // left to wait for.
    service->setFetchCompleted(this, [this](ConfigOrigin origin) { fetchCompleted(origin); });
    waiting_ = true;
    // A fetch that never completes must not keep the networks off for the run.
    const double seconds = ServiceSettings::current().configTimeoutSeconds + 0.5;
    // The steady clock ignores changes to the device's time. With a configured timeout of 10
    // seconds, the deadline is 10.5 seconds, or 10500 ms, from now.
    deadline_ = std::chrono::steady_clock::now() +
                std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    service->fetchConfigs();
}

// Leaves waiting_ alone after the deadline; it is fetchCompleted, reached through abandonFetch,
// that lowers it.
void RemoteConfigurationSetting::update() {
    if (!waiting_ || std::chrono::steady_clock::now() < deadline_)
        return;
    if (RemoteConfigService* service = RemoteConfigService::current();
        service && service->isFetching())
        service->abandonFetch(); // completes now, with the cache or the defaults
}

// Only the registered instance clears the pointer, so destroying a rejected copy leaves the
// running one in place.
void RemoteConfigurationSetting::onDestroy() {
    if (instance.get() == this)
        instance.reset();
}

void RemoteConfigurationSetting::readKeys(RemoteConfigService* service) {
    for (const RemoteKey& k : kKeys) {
        // The lambda is compiled once for each field type, and if constexpr keeps just the getter
        // that fits. Without a service, or for a key it does not have, a switch reads false, a
        // delay 0 and a text empty. A delay of 90000 exceeds kMaxDelay, 24 * 3600 = 86400, and so
        // reads as 0.
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(this->*member)>;
                if constexpr (std::is_same_v<T, bool>)
                    this->*member = service ? service->getBool(k.key, false) : false;
                else if constexpr (std::is_same_v<T, float>)
                    this->*member =
                        service ? service->getFloat(k.key, 0.0f, 0.0f, kMaxDelay) : 0.0f;
                else
                    this->*member = service ? service->getString(k.key, "") : "";
            },
            k.field);
    }
}

// Runs once the values are settled, whatever their origin; the origin changes only the log line,
// and the keys are read the same way in each case.
void RemoteConfigurationSetting::fetchCompleted(ConfigOrigin origin) {
    waiting_ = false;
    switch (origin) {
    case ConfigOrigin::Remote:
        Log::info("Using remote configuration values.");
        break;
    case ConfigOrigin::Cached:
        Log::info("Using cached configuration values.");
        break;
    case ConfigOrigin::Default:
        Log::info("Using default configuration values.");
        break;
    }
    RemoteConfigService* service = RemoteConfigService::current();
    // Must come before the ad manager is called: the AdMob formats are passed from these fields,
    // and the MAX units test the switches when they are created and loaded.
    readKeys(service);

    IAdNetworkStart* ads = nullptr;
    if (GameObject* o = adsManager.get())
        ads = Seams::on<IAdNetworkStart>(*o);
    // The search covers both an unset adsManager and a linked object that does not offer the
    // interface.
    if (!ads)
        ads = Seams::find<IAdNetworkStart>();
    if (ads) {
        // The formats are handed over first, so they are in place when InitializeMaxlovin runs.
        ads->setAdmobFormats(AdmobBanner, AdmobMediumBanner, AdmobIntertital, AdmobRewarded,
                             AdmobAppOpen);
        ads->InitializeMaxlovin();
    } else {
        Log::warning("[RemoteConfigurationSetting] No ad manager found; the ad networks are not "
                     "started");
    }
    Log::info("Fetched value for 'someKey': " +
              (service ? service->getString("someKey", "defaultValue") : "defaultValue"));
}

} // namespace kv
