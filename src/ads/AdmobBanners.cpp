/*
 * Loads, shows, hides and destroys three AdMob banner views chosen by unit number. The views live
 * in the manager, while their status and loaded flags are static members of Ads_Manager. load()
 * passes its gates, replaces an old view and registers the events that move the status on from
 * Loading. show() displays an existing view and turns to load() when there is none.
 */
#include "ads/AdmobBanners.h"

#include "ads/Ads_Manager.h"
#include "ads/RemoteConfigurationSetting.h"
#include "platform/core/Log.h"
#include "platform/services/ads/AdNetworks.h"
#include "platform/ui/Screen.h"

#include <exception>

namespace kv {

namespace {
using RCS = RemoteConfigurationSetting;

struct Unit {
    const char* name; // in the log lines: "smallBanner", "smallBanner2", "mediumBanner"
    const char* paid; // the paid event's text
};
// Indexed by unit number, so the order must agree with viewOf() and with the status and flag
// choices in load().
constexpr Unit kUnits[] = {
    {"smallBanner", "Banner ad received a paid event."},
    {"smallBanner2", "Banner2 ad received a paid event."},
    {"mediumBanner", "mediumBanner received a paid event."},
};

// Returns a reference to the manager's own pointer, so load() can replace the view through it. A
// unit other than 0 or 1 gives the medium rectangle.
std::shared_ptr<AdmobBannerView>& viewOf(Ads_Manager& m, int unit) {
    return unit == 0 ? m.banner : unit == 1 ? m.banner2 : m.mediumbanner;
}
} // namespace

AdmobAdSize AdmobBanners::sizeOf(BannerSize size) {
    switch (size) {
    case BannerSize::Smart:
        return AdmobAdSize::smartBanner();
    case BannerSize::LeaderBoard:
        return AdmobAdSize::leaderboard();
    case BannerSize::Adaptive:
        return AdmobAdSize::anchoredAdaptive(Screen::width());
    // Small and values outside the enumeration both end here.
    default:
        return AdmobAdSize::banner();
    }
}

bool AdmobBanners::mapPosition(BannerPos pos, AdmobAdPosition& out) {
    // The entries follow the numeric order of BannerPos: Bottom is 3 and takes the fourth entry.
    static constexpr AdmobAdPosition table[] = {
        AdmobAdPosition::Top,    AdmobAdPosition::TopLeft,    AdmobAdPosition::TopRight,
        AdmobAdPosition::Bottom, AdmobAdPosition::BottomLeft, AdmobAdPosition::BottomRight};
    const int i = static_cast<int>(pos);
    if (i < 0 || i > 5)
        return false;
    out = table[i];
    return true;
}

bool AdmobBanners::switchedOn(int unit) const {
    switch (unit) {
    case 0:
        return m_.sw(&RCS::AdBanner);
    case 1:
        // The second banner gives way to the adaptive one: with both AdBanner2 and
        // AdBannerAdaptive on, this is false and unit 1 neither loads nor shows.
        return m_.sw(&RCS::AdBanner2) && !m_.sw(&RCS::AdBannerAdaptive);
    default:
        return m_.sw(&RCS::AdMrec);
    }
}

void AdmobBanners::load(int unit) {
    AdmobNetwork* admob = AdNetworks::admob();
    if (!admob)
        return;
    std::shared_ptr<AdmobBannerView>& view = viewOf(m_, unit);
    AdLoadingStatus& status = unit == 0   ? Ads_Manager::smallBannerStatus
                              : unit == 1 ? Ads_Manager::smallBanner2Status
                                          : Ads_Manager::mediumBannerStatus;
    bool& loaded = unit == 0   ? Ads_Manager::isSmallBannerLoaded
                   : unit == 1 ? Ads_Manager::isSmallBanner2Loaded
                               : Ads_Manager::isMediumBannerLoaded;
    const std::string name = std::string("QZ >> Admob:") + kUnits[unit].name;

    // NoInventory is not among the blocking states, so a later call may ask again after a failed
    // load.
    if (!m_.isAdmobInitialized || loaded || status == AdLoadingStatus::Loading ||
        Ads_Manager::adsStatus != AdType::Ads) {
        if (unit != 2)
            Log::info(name + ": No Request Generated");
        return;
    }
    if (!Ads_Manager::online() || Ads_Manager::adsRemoved() || !switchedOn(unit))
        return;
    Log::info(name + ":LoadRequest");
    // Set before the request, so a repeated call stops at the first gate while this load is under
    // way.
    status = AdLoadingStatus::Loading;

    // A failed load leaves its view in the manager, as the failure event changes only the status
    // and flag. The next attempt destroys that view here before making another.
    if (view) {
        view->destroy();
        view.reset();
        Log::info(unit == 2 ? std::string("QZ >> Admob: Medium Banner Ad Destroyed.")
                            : name + " : Destroyed");
    }
    if (unit == 2)
        view = admob->createBannerView(m_.ADMOB_ID.ADMOB_MEDIUM_BANNER_AD_ID,
                                       AdmobAdSize::mediumRectangle(), m_._AdmobMediumBannerPos);
    else if (unit == 1)
        view = admob->createBannerView(m_.ADMOB_ID.ADMOB_BANNER_AD_ID_2, m_.banner2Size,
                                       m_.AdmobBanner2Pos);
    else
        view = admob->createBannerView(m_.ADMOB_ID.ADMOB_BANNER_AD_ID, m_.bannerSize,
                                       m_.AdmobBannerPos);
    if (!view)
        return;

    AdmobBannerEvents e;
    // The references bind to static members of Ads_Manager, so they stay valid after load()
    // returns; the name is a local and must be copied.
    e.onBannerAdLoaded = [name, &status, &loaded] {
        Log::info(name + ":Loaded.");
        status = AdLoadingStatus::Loaded;
        loaded = true;
    };
    e.onBannerAdLoadFailed = [name, &status, &loaded](const AdmobAdError& err) {
        Log::info(name + ":NoInventory :: " + err.message);
        status = AdLoadingStatus::NoInventory;
        loaded = false;
    };
    e.onAdImpressionRecorded = [name] {
        Log::info(name + ":Displayed");
        Log::info(name + ":Displayed recorded an impression");
    };
    e.onAdClicked = [name] { Log::info(name + " : Click."); };
    e.onAdFullScreenContentOpened = [name] { Log::info(name + " : Opening."); };
    e.onAdFullScreenContentClosed = [name] { Log::info(name + " : Closed."); };
    const std::string paid = kUnits[unit].paid;
    e.onAdPaid = [paid](const AdmobAdValue& v) { Ads_Manager::logPaid(paid, v); };
    // The events go on before loadAd(), so a result that comes during that call is not missed.
    view->addEvents(&m_, std::move(e));
    view->loadAd({});
    // The medium rectangle starts hidden and waits for show(2); a small banner stays visible only
    // if isShowBanner is set.
    if (unit == 2 || !m_.isShowBanner)
        view->hide();
}

void AdmobBanners::show(int unit, const BannerPos* pos) {
    if (unit == 1 && !m_.isAdmobBanner2Initialized)
        return;
    if (!m_.isAdmobBannerInitialized || !m_.admobReady() || !Ads_Manager::online() ||
        Ads_Manager::adsRemoved())
        return;
    if (!switchedOn(unit))
        return;
    // For unit 2 this refers to the second small banner's position, so the unit check below keeps
    // a medium show from changing it.
    AdmobAdPosition& position = unit == 0 ? m_.AdmobBannerPos : m_.AdmobBanner2Pos;
    // The new position is kept in the manager, so if there is no view yet, the load() below
    // creates one there.
    if (pos && unit != 2)
        mapPosition(*pos, position);
    std::shared_ptr<AdmobBannerView>& view = viewOf(m_, unit);
    if (unit == 2) {
        Log::info("QZ >> Admob:MediumBanner:ShowCall");
        if (!view) {
            Log::info("QZ >> Admob: MediumBanner: No Ad Loaded");
            load(2);
            return;
        }
        Log::info("QZ >> Admob:MediumBanner:WillDisplay");
        try {
            view->show();
        } catch (const std::exception& e) {
            Log::error(std::string("Medium Banner Error: ") + e.what());
        }
        return;
    }
    const std::string name = std::string("QZ >> Admob:") + kUnits[unit].name;
    Log::info(name + ":ShowCall");
    if (!view) {
        Log::info(name + ": No Ad Loaded");
        load(unit);
        return;
    }
    Log::info(name + ":Hide Previous");
    view->hide();
    Log::info(name + ":WillDisplay");
    view->show();
    // Applied on a show without `pos` too, which then uses the position the manager already holds.
    view->setPosition(position);
}

void AdmobBanners::hide(int unit) {
    std::shared_ptr<AdmobBannerView>& view = viewOf(m_, unit);
    if (!view)
        return;
    Log::info(unit == 2 ? std::string("QZ >> Admob:mediumbanner:Hide")
                        : std::string("QZ >> Admob:") + kUnits[unit].name + ":Hide");
    view->hide();
}

void AdmobBanners::destroySmall() {
    // Loops over the addresses of the manager's pointers, so that reset() empties the members
    // themselves and not copies.
    for (auto* view : {&m_.banner, &m_.banner2})
        if (*view) {
            (*view)->destroy();
            view->reset();
        }
    // The loaded flags must be cleared along with the views, or load() would refuse to request
    // these units again.
    Ads_Manager::smallBannerStatus = Ads_Manager::smallBanner2Status = AdLoadingStatus::NotLoaded;
    Ads_Manager::isSmallBannerLoaded = Ads_Manager::isSmallBanner2Loaded = false;
}

} // namespace kv
