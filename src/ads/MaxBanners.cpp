/*
 * Creates, shows, hides and moves three banner units according to the manager's switches and
 * flags. Setup subscribes to the events before it creates a unit, so an early load result is not
 * missed. The load events keep one flag per unit in the manager, and show does nothing while that
 * flag is down. For the small banners a load event can also trigger the show itself, when the
 * manager's isShowBanner says a banner is wanted.
 */
#include "ads/MaxBanners.h"

#include "ads/Ads_Manager.h"
#include "ads/RemoteConfigurationSetting.h"
#include "platform/core/Log.h"
#include "platform/services/ads/AdNetworks.h"

namespace kv {

namespace {
using RCS = RemoteConfigurationSetting;

// Every number other than 0 and 1 gives the medium rectangle here, but hide and move also index
// tables of three log lines with it, so callers must stay within 0 to 2.
const std::string& unitId(const MaxId& ids, int unit) {
    return unit == 0 ? ids.LovinBanner : unit == 1 ? ids.LovinBanner2 : ids.LovinMRec;
}
} // namespace

void MaxBanners::setUp() {
    MaxNetwork* max = AdNetworks::max();
    // The events name the unit, so each flag follows its own unit (a failure of the second
    // banner leaves the first one's loaded flag alone).
    auto second = [this](const std::string& unit) {
        // When both units carry the same id, their events count as the first banner's and
        // isBanner2Showing is not touched here.
        return unit == m_.MAX_ID.LovinBanner2 && unit != m_.MAX_ID.LovinBanner;
    };
    MaxAdEvents e;
    e.onAdLoaded = [this, second](const std::string& unit, const MaxAdInfo&) {
        Log::info("Banner ad loaded");
        if (second(unit)) {
            // Raised before show(1), which returns early while it is false. The flag records that
            // the unit has loaded, not that it is visible.
            m_.isBanner2Showing = true;
            if (m_.isShowBanner)
                show(1);
            return;
        }
        m_.isBannerShowing = true;
        if (m_.isShowBanner)
            show(0);
    };
    // Lowers the flag of the failed unit only, so show ignores that unit until its next load
    // event. A banner already on screen is not hidden here.
    e.onAdLoadFailed = [this, second](const std::string& unit, const MaxErrorInfo& err) {
        Log::info(std::string("Banner ad failed to load with error code: ") +
                  maxErrorCodeName(err.code));
        (second(unit) ? m_.isBanner2Showing : m_.isBannerShowing) = false;
    };
    e.onAdClicked = [](const std::string&, const MaxAdInfo&) {
        Log::info("Banner ad clicked");
        Ads_Manager::OppenApp_Not_Shown = true;
    };
    // Both units' revenue counts: the event names the unit it was paid for.
    e.onAdRevenuePaid = [this](const std::string& unit, const MaxAdInfo& info) {
        m_.reportRevenue(unit, info);
    };
    // The handlers capture this object, so it must live as long as the subscription.
    max->addEvents(MaxAdFormat::Banner, &m_, std::move(e));
    create(0);
    if (m_.isDoubleBannerBanner)
        create(1);
}

void MaxBanners::setUpMedium() {
    MaxNetwork* max = AdNetworks::max();
    MaxAdEvents e;
    // Unlike a small banner, a loaded rectangle does not show itself; it waits for a call to show
    // or move.
    e.onAdLoaded = [this](const std::string&, const MaxAdInfo&) {
        Log::info("MRec ad loaded");
        m_.isMRecShowing = true;
    };
    e.onAdLoadFailed = [this](const std::string&, const MaxErrorInfo& err) {
        Log::info(std::string("MRec ad failed to load with error code: ") +
                  maxErrorCodeName(err.code));
        m_.isMRecShowing = false;
    };
    e.onAdClicked = [](const std::string&, const MaxAdInfo&) {
        Log::info("MRec ad clicked");
        Ads_Manager::OppenApp_Not_Shown = true;
    };
    e.onAdRevenuePaid = [this](const std::string& unit, const MaxAdInfo& info) {
        m_.reportRevenue(unit, info);
    };
    max->addEvents(MaxAdFormat::MRec, &m_, std::move(e));
    create(2);
}

// A unit whose switch is off is not created at all, so the remote switches must have been read
// before setup runs.
void MaxBanners::create(int unit) {
    MaxNetwork* max = AdNetworks::max();
    if (!max)
        return;
    const MaxId& ids = m_.MAX_ID;
    switch (unit) {
    case 0:
        if (!m_.sw(&RCS::AdBanner))
            return;
        Log::info("Initialized Banner");
        max->createBanner(MaxAdFormat::Banner, ids.LovinBanner, m_._BannerPosition);
        // An adaptive banner gets a black background and no width; otherwise the width is fixed at
        // 300. These calls name an existing unit, so they follow createBanner.
        if (m_.sw(&RCS::AdBannerAdaptive)) {
            max->setBannerExtraParameter(ids.LovinBanner, "adaptive_banner", "true");
            max->setBannerBackgroundColor(ids.LovinBanner, Color::black());
        } else {
            max->setBannerExtraParameter(ids.LovinBanner, "adaptive_banner", "false");
            max->setBannerWidth(ids.LovinBanner, 300.0f);
        }
        return;
    case 1:
        // The second banner goes only with a fixed-width first one: with AdBannerAdaptive on it is
        // not created, and show(1) repeats the test.
        if (!m_.sw(&RCS::AdBanner2) || m_.sw(&RCS::AdBannerAdaptive))
            return;
        Log::info("Initialized Banner2");
        max->createBanner(MaxAdFormat::Banner, ids.LovinBanner2, m_._BannerPosition2);
        max->setBannerExtraParameter(ids.LovinBanner2, "adaptive_banner", "false");
        max->setBannerWidth(ids.LovinBanner2, 300.0f);
        return;
    default:
        if (!m_.sw(&RCS::AdMrec))
            return;
        Log::info("Initial MRec AppLovin");
        max->createBanner(MaxAdFormat::MRec, ids.LovinMRec, m_._MRecPosition);
    }
}

void MaxBanners::show(int unit) {
    MaxNetwork* max = AdNetworks::max();
    if (!max || !Ads_Manager::online() || Ads_Manager::adsRemoved())
        return;
    switch (unit) {
    case 0:
        if (!m_.sw(&RCS::AdBanner) || !m_.isBannerShowing)
            return;
        max->showBanner(m_.MAX_ID.LovinBanner);
        Log::info("Show Banner");
        return;
    case 1:
        if (!m_.sw(&RCS::AdBanner2) || m_.sw(&RCS::AdBannerAdaptive) || !m_.isBanner2Showing)
            return;
        max->showBanner(m_.MAX_ID.LovinBanner2);
        Log::info("Show Banner2");
        return;
    default:
        if (!m_.sw(&RCS::AdMrec) || !m_.isMRecShowing)
            return;
        Log::info("Show MRec AppLovin");
        // Goes through move so that a rectangle placed elsewhere earlier returns to its configured
        // position.
        move(2, m_._MRecPosition);
    }
}

// Needs neither a connection nor a switch nor a loaded flag, so a banner can be taken down in any
// state, for example after ads were removed.
void MaxBanners::hide(int unit) {
    MaxNetwork* max = AdNetworks::max();
    if (!max)
        return;
    static constexpr const char* lines[] = {"Hide Banner", "Hide Banner2", "Hide MRec AppLovin"};
    max->hideBanner(unitId(m_.MAX_ID, unit));
    Log::info(lines[unit]);
}

void MaxBanners::move(int unit, MaxBannerPosition pos) {
    MaxNetwork* max = AdNetworks::max();
    if (!max)
        return;
    static constexpr const char* lines[] = {
        "Show Banner on New Position", "Show Banner2 on New Position", "Show MRec on New Position"};
    const std::string& id = unitId(m_.MAX_ID, unit);
    Log::info(lines[unit]);
    // The unit is hidden while its position changes. The last call shows it even if it was hidden
    // before, with no test of switches or loaded flags, so a caller must decide first whether it
    // may appear.
    max->hideBanner(id);
    max->updateBannerPosition(id, pos);
    max->showBanner(id);
}

} // namespace kv
