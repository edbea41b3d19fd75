/*
 * Loads and shows the full-screen ads that appear when the app opens or is returned to, one from
 * MAX and three slots from AdMob. The slots share one code path: slot maps a number to the
 * manager's fields, and load, available and show work through it. Closing an ad requests the next
 * one, and showing without a usable ad turns into a load. Focus returns and closed interstitials
 * enter through onReturn, afterMaxAd and afterAdmobAd, which lead to runChain.
 */
#include "ads/AppOpenAds.h"

#include "ads/Ads_Manager.h"
#include "ads/RemoteConfigurationSetting.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceClock.h"
#include "platform/services/ads/AdNetworks.h"

namespace kv {

namespace {
using RCS = RemoteConfigurationSetting;
}

// ---------------------------------------------------------------- MAX

void AppOpenAds::setUpMax() {
    // Called from the handler that MAX itself runs when ready, so the network is there and is not
    // checked.
    MaxNetwork* max = AdNetworks::max();
    MaxAdEvents e;
    e.onAdLoaded = [this](const std::string&, const MaxAdInfo&) {
        // The same flag serves AdMob slot 0, so whichever of the two loads first uses up the
        // first-open chance. It is cleared even when the FirstAppOpen switch is off.
        if (!Ads_Manager::firstOpen)
            return;
        Ads_Manager::firstOpen = false;
        Log::info("FirstOpen AppOpen Ad");
        if (m_.sw(&RCS::FirstAppOpen))
            showMax();
    };
    e.onAdHidden = [this](const std::string&, const MaxAdInfo&) { loadMax(); };
    e.onAdClicked = [](const std::string&, const MaxAdInfo&) {
        Log::info("AppOpen AD is Clicked");
    };
    e.onAdRevenuePaid = [this](const std::string& unit, const MaxAdInfo& info) {
        m_.reportRevenue(unit, info);
    };
    // The events are added before the first load, so that load is already reported to them.
    max->addEvents(MaxAdFormat::AppOpen, &m_, std::move(e));
    loadMax();
}

void AppOpenAds::loadMax() {
    MaxNetwork* max = AdNetworks::max();
    if (!max || !m_.sw(&RCS::AdAppopen) || !Ads_Manager::online() || Ads_Manager::adsRemoved())
        return;
    Log::info("Load AppOpen AppLovin");
    max->loadAd(MaxAdFormat::AppOpen, m_.MAX_ID.LovinAppOpen);
}

void AppOpenAds::showMax() {
    MaxNetwork* max = AdNetworks::max();
    if (!max || !Ads_Manager::online() || Ads_Manager::adsRemoved() || !m_.sw(&RCS::AdAppopen))
        return;
    Log::info("AppOpen AppLovin Show Call");
    if (max->isAdReady(MaxAdFormat::AppOpen, m_.MAX_ID.LovinAppOpen)) {
        Log::info("Ready To Show AppOpen AppLovin");
        max->showAd(MaxAdFormat::AppOpen, m_.MAX_ID.LovinAppOpen);
    } else {
        // This request shows nothing; the load only prepares a later one.
        loadMax();
    }
}

// ---------------------------------------------------------------- AdMob slots

AppOpenAds::Slot AppOpenAds::slot(int k) const {
    // The slot holds pointers into the manager, so writing through it changes the manager's own
    // fields; only the timeout is a plain value. Any number other than 1 or 2 gives the first
    // slot.
    switch (k) {
    case 1:
        return {&m_.appOpenAd2,
                &m_.appOpenExpireTime2,
                m_.APPOPEN_TIMEOUT2,
                &Ads_Manager::firstOpen2,
                &m_.ADMOB_ID.ADMOB_AppOpen_AD_ID_2,
                &RCS::AdAppopen2,
                &RCS::FirstAppOpen2,
                "2"};
    case 2:
        return {&m_.appOpenAd3,
                &m_.appOpenExpireTime3,
                m_.APPOPEN_TIMEOUT3,
                &Ads_Manager::firstOpen3,
                &m_.ADMOB_ID.ADMOB_AppOpen_AD_ID_3,
                &RCS::AdAppopen3,
                &RCS::FirstAppOpen3,
                "3"};
    default:
        return {&m_.appOpenAd,
                &m_.appOpenExpireTime,
                m_.APPOPEN_TIMEOUT,
                &Ads_Manager::firstOpen,
                &m_.ADMOB_ID.ADMOB_AppOpen_AD_ID,
                &RCS::AdAppopen,
                &RCS::FirstAppOpen,
                ""};
    }
}

bool AppOpenAds::available(int k) const {
    const Slot s = slot(k);
    // The expiry moment itself is already too late: with the default 4 hours, an ad loaded at
    // 10:00 can be shown until just before 14:00.
    return *s.ad && (*s.ad)->canShowAd() && DeviceClock::localNow().micros < s.expiry->micros;
}

void AppOpenAds::load(int k) {
    AdmobNetwork* admob = AdNetworks::admob();
    if (k == 2)
        Log::info(" LoadAdmobAppOpenAd3 called  ");
    // A usable ad ends the request here, so calling load again is harmless. An expired ad does not
    // count as available and is replaced below.
    if (!admob || !m_.isAdmobInitialized || available(k) || Ads_Manager::adsStatus != AdType::Ads ||
        !Ads_Manager::online() || Ads_Manager::adsRemoved())
        return;
    Slot s = slot(k);
    if (!m_.sw(s.loadSwitch))
        return;
    Log::info("QZ >> Admob: AppOpen Ad" + s.tag + " : LoadRequest");
    if (k == 2)
        Log::info(" QZ >> LoadAdmobOpenAd3 ");
    if (*s.ad) {
        (*s.ad)->destroy();
        s.ad->reset();
    }
    admob->loadAd(
        AdmobFormat::AppOpen, *s.unit, {}, &m_,
        [this, k](std::shared_ptr<AdmobFullScreenAd> ad, const std::optional<AdmobAdError>& error) {
            // Looked up again from k, because the answer arrives after the requesting call has
            // ended.
            Slot s = slot(k);
            const std::string name = "QZ >> Admob: AppOpen Ad" + s.tag;
            const std::string lower = "QZ >> Admob: App open ad" + s.tag;
            // A failed load is not retried from here; the next show of this slot finds no ad and
            // asks again.
            if (error) {
                Log::info(name + " : failed to load with error: " + error->message);
                return;
            }
            if (!ad) {
                Log::info(name + " : failed to load : ");
                return;
            }
            Log::info(name + " : loaded. Please background the app and return.");
            if (*s.ad && *s.ad != ad)
                (*s.ad)->destroy(); // two loads crossed; the newer ad stays
            *s.ad = ad;
            *s.expiry = DeviceClock::localNow().plusSeconds(s.timeout);
            AdmobFullScreenEvents e;
            e.onAdFullScreenContentOpened = [name] { Log::info(name + " : opened : "); };
            e.onAdFullScreenContentClosed = [this, name, k] {
                Log::info(name + " : closed : ");
                load(k);
            };
            e.onAdImpressionRecorded = [lower] { Log::info(lower + " recorded an impression : "); };
            e.onAdClicked = [lower] { Log::info(lower + " recorded a click : "); };
            e.onAdFullScreenContentFailed = [lower](const AdmobAdError& err) {
                Log::info(lower + " failed to show with error: " + err.message);
            };
            const std::string paid = "App open ad" + s.tag + " received a paid event.";
            e.onAdPaid = [paid](const AdmobAdValue& v) { Ads_Manager::logPaid(paid, v); };
            ad->addEvents(&m_, std::move(e));
            // Comes last on purpose: show checks the stored ad and its expiry, and the events must
            // be attached before the ad opens.
            if (*s.firstOpen) {
                *s.firstOpen = false;
                Log::info("FirstOpen AppOpen Ad" + s.tag);
                if (m_.sw(s.firstSwitch))
                    show(k);
            }
        });
}

void AppOpenAds::show(int k) {
    if (!m_.admobReady() || !Ads_Manager::online() || Ads_Manager::adsRemoved())
        return;
    Slot s = slot(k);
    if (!m_.sw(s.loadSwitch))
        return;
    const std::string name = "QZ >> Admob: AppOpen Ad" + s.tag;
    Log::info(name + ":ShowCall");
    if (available(k)) {
        Log::info(name + ":WillDisplay");
        (*s.ad)->show();
    } else {
        Log::info(name + ": No Ad Loaded");
        load(k);
    }
}

// ---------------------------------------------------------------- when they show

void AppOpenAds::runChain() {
    // MAX has a single app-open ad. On AdMob each slot makes its own checks, so an empty first
    // slot does not stop the other two.
    if (!m_.isAdmobAppOpen) {
        showMax();
        return;
    }
    show(0);
    if (m_.sw(&RCS::InGameAppOpen2))
        show(1);
    if (m_.sw(&RCS::InGameAppOpen3))
        show(2);
}

void AppOpenAds::afterMaxAd() {
    if (m_.sw(&RCS::InGameAppOpen) && m_.sw(&RCS::InterMaxCloseAppOpen))
        runChain();
}

void AppOpenAds::afterAdmobAd() {
    if (m_.sw(&RCS::InGameAppOpen) && m_.sw(&RCS::InterAdmobCloseAppOpen))
        runChain();
}

void AppOpenAds::onReturn() {
    // Done before any early return, so sound comes back even when no ad follows.
    AudioListener::setPause(false);
    // Until a first app-open ad has loaded, returning to the app shows nothing.
    if (Ads_Manager::firstOpen)
        return;
    // Skips exactly one return: the flag is used up here and the next return is treated normally.
    if (Ads_Manager::OppenApp_Not_Shown) {
        Ads_Manager::OppenApp_Not_Shown = false;
        return;
    }
    // The delay is asked first and restarts its 10 s even when the switch is off. After a pass at
    // 0 s, a return at 6 s is skipped and one at 11 s passes.
    if (m_.isDealayCompleteForAppOpenAds() && m_.sw(&RCS::InGameAppOpen))
        runChain();
}

} // namespace kv
