/*
 * Drives Ads_Manager over fake MAX and AdMob networks and checks what it loads, shows and pays.
 * The fixture installs an in-memory store, analytics and a fixed device clock, then builds a
 * manager inside a World. A test usually switches remote flags on, starts both networks, and fires
 * the networks' callbacks by hand to stand for their answers. Results are read back from the
 * fakes' records, the captured log, the store and the manager's static fields. Flags have to be
 * set before the networks start, because the formats are set up at that moment.
 */
#include "FakeAdNetworks.h"

#include "ads/Ads_Manager.h"
#include "ads/InGameRewardButton.h"
#include "ads/RemoteConfigurationSetting.h"
#include "ads/ShowMediumRectangle.h"
#include "ads/Show_Admob_InterstitialAd.h"
#include "game/IMissionAds.h"
#include "game/ProgressKeys.h"
#include "game/Seams.h"
#include "mission/GameManager.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticFields.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/device/DeviceClock.h"
#include "platform/device/SystemInfo.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ads/AdNetworks.h"
#include "platform/services/analytics/Analytics.h"
#include "platform/services/analytics/MemoryAnalytics.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::FakeAdmob;
using test::FakeMax;
using RCS = RemoteConfigurationSetting;

// The ad manager over the two network doubles, with remote settings the test sets.
class AdsManagerTest : public ::testing::Test {
protected:
    AdsManagerTest() {
        // Static fields outlive a fixture, so they are cleared on the way in as well as on the way
        // out.
        StaticFields::resetAll();
        Prefs::use(&store);
        Analytics::use(analytics);
        AdNetworks::use(max, admob);
        Application::setInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        // Above the 1024 limit, so AdMob loads go through unless a test lowers the figure.
        SystemInfo::setSystemMemorySize(2048);
        // With a fixed clock the interval, app-open and ad-age checks move on only by what a test
        // passes to DeviceClock::advance.
        DeviceClock::setFixed(DateTime::fromParts({2026, 12, 24, 10, 0, 0, 0}));
        Time::setTimeScale(1.0f);
        GameObject* settingsObject = world.createObject("RemoteSettings");
        settingsObject->setActive(false); // its fetch is not under test
        settings = settingsObject->addComponent<RemoteConfigurationSetting>();
        // Set by hand while the object stays inactive, so code that goes through the static
        // instance sees the same settings object the tests change.
        RemoteConfigurationSetting::instance = settings;
    }
    ~AdsManagerTest() override {
        // Undo each process-wide hook before the members go: Prefs holds the address of store,
        // which is destroyed right after this body.
        AdNetworks::use(nullptr, nullptr);
        Application::setInternetReachability(std::nullopt);
        SystemInfo::setSystemMemorySize(std::nullopt);
        DeviceClock::useSystemClock();
        Prefs::use(nullptr);
        Analytics::use(nullptr);
        StaticFields::resetAll();
        RemoteConfigurationSetting::instance.reset();
    }

    // The manager as the start-up scene makes it, then a frame for its start.
    Ads_Manager* create(const std::function<void(Ads_Manager&)>& configure = nullptr) {
        GameObject* o = world.createObject("Ads Manager");
        // Kept inactive while the fields are filled. Activating it below starts the manager, and
        // by then the ids, the notice and the changes made by configure must be in place.
        o->setActive(false);
        Ads_Manager* m = o->addComponent<Ads_Manager>();
        m->remoteSetting = settings;
        // Each id is unique and names its network and format, so a recorded call such as "load
        // Interstitial max-inter" tells exactly which unit was used.
        m->MAX_ID = {"sdk",       "max-banner",   "max-banner2", "max-mrec",
                     "max-inter", "max-rewarded", "max-appopen"};
        m->ADMOB_ID = {"app",         "am-banner", "am-banner2", "am-mrec", "am-inter",
                       "am-rewarded", "am-open1",  "am-open2",   "am-open3"};
        notice = world.createObject("NoAdLoaded");
        notice->setActive(false);
        m->NoAdLoaded = notice;
        if (configure)
            configure(*m);
        o->setActive(true);
        world.frame();
        return m;
    }
    // Creates the manager and starts both networks as the remote settings do.
    Ads_Manager* startNetworks(bool admobBanner = false, bool admobMedium = false,
                               bool admobInter = false, bool admobRewarded = false,
                               bool admobAppOpen = false) {
        Ads_Manager* m = create();
        // The AdMob formats are chosen before either network reports ready, since the loads start
        // from those reports. The fakes report nothing by themselves: initialized() and ready()
        // below are the networks' answers.
        m->setAdmobFormats(admobBanner, admobMedium, admobInter, admobRewarded, admobAppOpen);
        m->InitializeMaxlovin();
        max->initialized({true, ""});
        admob->ready();
        return m;
    }
    // Switches the named settings on through member pointers and leaves the others as they are.
    // Nothing here switches one off again, so a flag stays on for the rest of the test.
    void on(std::initializer_list<bool RCS::*> flags) {
        for (auto f : flags)
            settings->*f = true;
    }
    void frames(float seconds) {
        // Counts a frame as a sixtieth of a second. The added half rounds to the nearest frame, so
        // 0.7 s gives 42 frames even if the float product falls just short of 42.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            world.frame();
    }
    bool noticeShown() const { return notice->activeSelf(); }

    MemoryStore store;
    std::shared_ptr<MemoryAnalytics> analytics = std::make_shared<MemoryAnalytics>();
    std::shared_ptr<FakeMax> max = std::make_shared<FakeMax>();
    std::shared_ptr<FakeAdmob> admob = std::make_shared<FakeAdmob>();
    CaptureLogSink::Scope log;
    // Declared after the store, the fakes and the log. Members are destroyed in reverse order, so
    // the world and its components go while those objects still exist.
    World world;
    RemoteConfigurationSetting* settings = nullptr;
    GameObject* notice = nullptr;
};

// ---------------------------------------------------------------- gates and start-up

TEST_F(AdsManagerTest, ExactlyOneGigabyteIsLowMemoryAndStopsEveryAdmobLoadButNotMax) {
    // Tries both sides of the limit: 1024 counts as low memory, 1025 does not.
    for (int memory : {1024, 1025}) {
        SCOPED_TRACE(memory);
        // The second pass needs fresh statics and empty records, or it would read the adsStatus
        // and the loads left by the first.
        StaticFields::resetAll();
        admob->loads.clear();
        max->calls.clear();
        SystemInfo::setSystemMemorySize(memory);
        on({&RCS::AdInter, &RCS::AdBanner, &RCS::AdmobIntertital});
        Ads_Manager* m = startNetworks(true, false, true, true, false);
        const bool low = memory <= 1024;
        EXPECT_EQ(Ads_Manager::adsStatus, low ? AdType::NoAds : AdType::Ads);
        EXPECT_TRUE(log->contains(low ? "QZ >> System Memory is less than or equal to 1024, Not "
                                        "Showing Ads"
                                      : "QZ >> System Memory is greater than 1024, Showing Ads"));
        // An AdMob banner, interstitial and rewarded video were all asked for, so both lists are
        // empty at 1024 and both filled at 1025. The two MAX loads below are expected in either
        // pass.
        EXPECT_EQ(admob->loads.empty(), low);
        EXPECT_EQ(admob->banners.empty(), low);
        EXPECT_EQ(max->count("load Interstitial max-inter"), 1);
        EXPECT_EQ(max->count("load Rewarded max-rewarded"), 1);
        // Removed before the next pass builds its own manager, so the world never holds two.
        world.destroy(m->gameObject());
        world.frame();
    }
}

TEST_F(AdsManagerTest, RemoveAdsStopsEveryFormatButRewardedVideosWhichStillPay) {
    // Stored before the manager exists, so the loading at start-up is already subject to it.
    Prefs::setInt(keys::RemoveAds, 1);
    on({&RCS::AdInter, &RCS::AdBanner, &RCS::AdAppopen, &RCS::AdMrec, &RCS::IsShowThirdIntertital,
        &RCS::AdmobIntertital});
    Ads_Manager* m = startNetworks(false, false, true, true, false);
    EXPECT_TRUE(log->contains("Purchase Remove ADs"));
    // Comparing the whole call list also rules out a banner, medium rectangle or app-open request,
    // although their flags are on.
    EXPECT_EQ(max->calls, (std::vector<std::string>{"load Rewarded max-rewarded"}));
    ASSERT_EQ(admob->loads.size(), 1u);
    EXPECT_EQ(admob->loads[0].format, AdmobFormat::Rewarded);

    // The ad is marked ready so that a count of zero can only come from the purchase, not from
    // having nothing to show.
    max->ready["max-inter"] = true;
    m->ThirdMenuAd();
    m->ShowMaxInterstitial();
    EXPECT_EQ(max->count("show Interstitial max-inter"), 0);

    // The in-mission reward button still gets its video and its reward.
    GameObject* b = world.createObject("RewardButton");
    b->addComponent<Button>();
    auto* button = b->addComponent<InGameRewardButton>();
    max->ready["max-rewarded"] = true;
    button->OnClick();
    EXPECT_EQ(max->count("show Rewarded max-rewarded"), 1);
    // The press only shows the video; this report is what pays. Store and mission totals both
    // start at 0, so each one equals a single grant of 3 coins and 300 money.
    max->on(MaxAdFormat::Rewarded).onAdReceivedReward("max-rewarded", {}, {});
    EXPECT_EQ(Prefs::getInt(keys::Coins), 3);
    EXPECT_EQ(Prefs::getInt(keys::Money), 300);
    EXPECT_EQ(GameManager::LevelCoins, 3);
    EXPECT_EQ(GameManager::LevelCash, 300);
    EXPECT_TRUE(log->contains("[InGameRewardButton] Reward granted: +3 Coins, +300 Money."));
}

TEST_F(AdsManagerTest, OfflineWhenMaxStartsSetsUpNoMaxFormatForTheRun) {
    on({&RCS::AdInter, &RCS::AdBanner, &RCS::AdAppopen});
    Ads_Manager* m = create();
    m->InitializeMaxlovin();
    // The connection drops between the request and the network's answer, which shows that
    // reachability is checked when MAX reports back, not when it is asked to start.
    Application::setInternetReachability(NetworkReachability::NotReachable);
    max->initialized({true, ""});
    EXPECT_TRUE(log->contains("InitSuccess"));
    // Coming back online makes up for nothing: no call follows, and no callbacks were registered
    // that could start one later.
    Application::setInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(max->calls.empty());
    EXPECT_TRUE(max->events.empty()) << "not even the rewarded video is set up";
}

TEST_F(AdsManagerTest, TheConsentGoesToMaxAsThePlayerAnswered) {
    Prefs::setInt(keys::ConsentAd, 1); // confirmed on the first start
    // The form's answer and the stored one disagree here, which shows which has priority. Once the
    // answer is reset below, the stored 1 decides and consent becomes true.
    admob->consent.answer = false;
    create()->InitializeMaxlovin();
    EXPECT_FALSE(max->consent) << "the form's no wins";
    admob->consent.answer.reset();
    Ads_Manager::instance->InitializeMaxlovin();
    EXPECT_TRUE(max->consent);
}

TEST_F(AdsManagerTest, ASecondManagerFromAReloadedSceneRemovesItself) {
    Ads_Manager* first = create();
    create();
    // One more frame, so that the removal of the second manager has taken effect before the
    // components are counted.
    world.frame();
    EXPECT_EQ(Ads_Manager::instance.get(), first);
    EXPECT_EQ(world.findComponents(Ads_Manager::staticType(), true).size(), 1u);
    // The duplicate must also leave the seam alone: mission code still has to reach the first
    // manager after the second is gone.
    EXPECT_EQ(Seams::find<IMissionAds>(), first);
}

// ---------------------------------------------------------------- interstitials

TEST_F(AdsManagerTest, MaxInterstitialLoadFailuresRetryWithDoublingDelaysInGameTime) {
    on({&RCS::AdInter});
    startNetworks();
    std::vector<float> waits;
    float last = Time::time();
    // The delay is 2 to the power of the failure count, with the exponent held at 6: failure 1
    // waits 2 s, failure 6 waits 64 s, and failure 7 waits 64 s again.
    for (int failure = 1; failure <= 7; ++failure) {
        const int loads = max->count("load Interstitial max-inter");
        max->on(MaxAdFormat::Interstitial).onAdLoadFailed("max-inter", {MaxErrorCode::NoFill, ""});
        // Frames run until another load is recorded, so the game time that passed is the retry
        // delay itself. The 0.05 s tolerance below leaves room for about three frames.
        while (max->count("load Interstitial max-inter") == loads)
            world.frame();
        waits.push_back(Time::time() - last);
        last = Time::time();
    }
    const float expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < waits.size(); ++i)
        EXPECT_NEAR(waits[i], expected[i], 0.05f) << "failure " << i + 1;
    EXPECT_TRUE(log->contains("Interstitial failed to load with error code: NoFill"));

    // A successful load clears the attempt counter, so the next failure counts as the first again
    // and waits 2 s rather than another 64.
    max->on(MaxAdFormat::Interstitial).onAdLoaded("max-inter", {});
    EXPECT_EQ(Ads_Manager::instance->interstitialRetryAttempt, 0);
    max->on(MaxAdFormat::Interstitial).onAdLoadFailed("max-inter", {MaxErrorCode::NoFill, ""});
    EXPECT_TRUE(Ads_Manager::instance->isInvoking("LoadMaxInterstitial"));
    const int loads = max->count("load Interstitial max-inter");
    // 126 frames, just past the 2 s delay and well short of the 4 s a second failure would bring.
    frames(2.1f);
    EXPECT_EQ(max->count("load Interstitial max-inter"), loads + 1)
        << "back to 2 s after a success";
}

TEST_F(AdsManagerTest, PlacementsPickTheirNetworkAndTheMissionControllerReachesThemThroughTheSeam) {
    // The third placement has only its show switch on and so uses MAX; the fourth also has its
    // AdMob switch and uses AdMob. The first placement's switch is left off.
    on({&RCS::AdInter, &RCS::AdmobIntertital, &RCS::IsShowThirdIntertital,
        &RCS::IsShowFourthIntertital, &RCS::AdmobIntertitalFourth});
    startNetworks(false, false, true);
    // answer() completes the waiting load and hands back the ad, so the test can watch it and
    // close it later.
    auto amInter = admob->answer(AdmobFormat::Interstitial);
    max->ready["max-inter"] = true;

    IMissionAds* seam = Seams::find<IMissionAds>();
    ASSERT_NE(seam, nullptr);
    seam->ThirdMenuAd(); // cleared: MAX
    EXPECT_EQ(max->count("show Interstitial max-inter"), 1);
    // Set by the MAX interstitial. The next return to the game uses this flag up instead of
    // showing an app-open ad on top.
    EXPECT_TRUE(Ads_Manager::OppenApp_Not_Shown);
    seam->FourthMenuAd(); // pause: AdMob
    EXPECT_TRUE(amInter->shown);
    EXPECT_TRUE(log->contains("QZ >> Admob:iad:WillDisplay"));
    Ads_Manager::instance->FirstMenuAd(); // its show switch is off
    // Still the one call made by ThirdMenuAd, so FirstMenuAd stopped before reaching the network.
    EXPECT_EQ(log->count("Inters AppLovin Show Call"), 1);

    // Closing the AdMob one reloads it.
    amInter->close();
    EXPECT_EQ(admob->pending(AdmobFormat::Interstitial), 1);
    EXPECT_TRUE(log->contains("QZ >> Admob: Interstitial Ad closed."));
}

// A screen with the component shows an interstitial each time it is shown: MAX's in the scenes
// it lists, AdMob's elsewhere; nothing offline or with ads removed.
TEST_F(AdsManagerTest, AScreensInterstitialComesFromTheNetworkItsSceneListNames) {
    on({&RCS::AdInter, &RCS::AdmobIntertital});
    startNetworks(false, false, true);
    auto amInter = admob->answer(AdmobFormat::Interstitial);
    max->ready["max-inter"] = true;
    GameObject* screen = world.createObject("Screen");
    // Inactive before the component is added, so each later activation is one showing of the
    // screen.
    screen->setActive(false);
    auto* show = screen->addComponent<Show_Admob_InterstitialAd>();

    screen->setActive(true); // a scene it does not list: AdMob
    EXPECT_TRUE(amInter->shown);
    EXPECT_EQ(max->count("show Interstitial max-inter"), 0);
    screen->setActive(false);
    amInter->close();

    // Listing the active scene sends the very same screen to MAX, where an empty list sent it to
    // AdMob.
    show->maxScenes = {SceneManager::activeScene().name};
    screen->setActive(true);
    EXPECT_EQ(max->count("show Interstitial max-inter"), 1);
    screen->setActive(false);
    // Ends the MAX ad before the next showing, so an ad still open cannot be the reason nothing
    // appears.
    max->events[MaxAdFormat::Interstitial].onAdHidden("max-inter", {});

    // The two conditions are tried one at a time: ads removed while online, then ads restored but
    // offline. The MAX count has to stay at 1 through both.
    store.setInt(keys::RemoveAds, 1);
    screen->setActive(true);
    screen->setActive(false);
    store.setInt(keys::RemoveAds, 0);
    Application::setInternetReachability(NetworkReachability::NotReachable);
    screen->setActive(true);
    EXPECT_EQ(max->count("show Interstitial max-inter"), 1) << "neither without ads nor offline";
}

TEST_F(AdsManagerTest, WithBothFallbacksOnAndNoAdAnywhereEachNetworkIsAskedOnce) {
    on({&RCS::AdInter, &RCS::AdmobIntertital, &RCS::InterMaxMissAdmob, &RCS::InterAdmobMissMax,
        &RCS::RewardedMaxMissAdmob, &RCS::RewardedAdmobMissMax});
    Ads_Manager* m = startNetworks(false, false, true, true);
    // Both AdMob loads fail and no MAX ad is marked ready, so whichever network is asked first has
    // nothing and passes the request on.
    admob->answer(AdmobFormat::Interstitial, false);
    admob->answer(AdmobFormat::Rewarded, false);

    // MAX misses and hands over to AdMob, whose own fallback points back at MAX. One call on each
    // side proves the chain stops after the second network.
    m->ShowMaxInterstitial();
    EXPECT_EQ(log->count("Inters AppLovin Show Call"), 1);
    EXPECT_EQ(log->count("QZ >> Admob:iad:ShowCall"), 1);
    // The same chain from the other end. Each network gets one more call, so both totals go from 1
    // to 2.
    m->ShowAdmobInterstitial();
    EXPECT_EQ(log->count("Inters AppLovin Show Call"), 2);
    EXPECT_EQ(log->count("QZ >> Admob:iad:ShowCall"), 2);

    int paid = 0;
    // Rewarded videos follow the same rule. With both networks empty the player sees the notice,
    // and the callback is not run.
    m->ShowRewardedVideo([&] { ++paid; });
    EXPECT_EQ(log->count("Reward AppLovin Show Call"), 1);
    EXPECT_EQ(log->count("QZ >> Admob:rad:ShowCall"), 1);
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(paid, 0);
}

TEST_F(AdsManagerTest, TheIntervalCheckPassesOncePerFifteenSecondsUnlessSwitchedOff) {
    Ads_Manager* m = create();
    EXPECT_TRUE(m->isDealayCompleteForInterAds()) << "the first check of a run passes";
    // 14 s after the pass is too early, and 2 s more makes 16. That the check then passes shows a
    // refused check does not restart the interval; otherwise only 2 s would have gone by.
    DeviceClock::advance(14);
    EXPECT_FALSE(m->isDealayCompleteForInterAds());
    DeviceClock::advance(2);
    EXPECT_TRUE(m->isDealayCompleteForInterAds());
    EXPECT_TRUE(log->contains("In Interval"));
    // No time has passed since the last success, so only this stored switch can let the check
    // through.
    Prefs::setInt(keys::InterInterval, 1);
    EXPECT_TRUE(m->isDealayCompleteForInterAds());
}

TEST_F(AdsManagerTest, MaxRevenueGoesToBothAnalyticsInOrderAndAdmobPaidEventsAreLogged) {
    on({&RCS::AdInter, &RCS::AdmobIntertital});
    startNetworks(false, false, true);
    MaxAdInfo info;
    info.adFormat = "INTER";
    info.networkName = "HouseAds";
    info.revenue = 0.004;
    max->on(MaxAdFormat::Interstitial).onAdRevenuePaid("max-inter", info);
    // One paid impression makes two events, Firebase first and AppsFlyer second; the checks below
    // rely on that order.
    ASSERT_EQ(analytics->events.size(), 2u);
    const AnalyticsEvent& f = analytics->events[0];
    EXPECT_EQ(f.channel, "firebase");
    EXPECT_EQ(f.name, "ad_impression");
    std::vector<std::string> names;
    for (const auto& [k, v] : f.params)
        names.push_back(k);
    // The parameter order is part of the check, and the lookups by index below depend on it: 0 is
    // the platform, 2 the unit and 4 the revenue.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                               "ad_format", "value", "currency"}));
    EXPECT_EQ(std::get<std::string>(f.params[0].second), "AppLovin");
    EXPECT_EQ(std::get<std::string>(f.params[2].second), "max-inter");
    EXPECT_DOUBLE_EQ(std::get<double>(f.params[4].second), 0.004);
    EXPECT_EQ(analytics->events[1].channel, "appsflyer");

    auto ad = admob->answer(AdmobFormat::Interstitial);
    // AdMob gives the value in millionths of the currency, so 4000 is 0.004 USD. The log carries
    // the raw number.
    ad->events.onAdPaid({"USD", 4000, 1});
    EXPECT_TRUE(
        log->contains("Interstitial ad received a paid event. (currency: USD, value: 4000"));
}

// ---------------------------------------------------------------- rewarded

// How the network reports one watched video; whatever it does, the video pays at most once.
struct RewardReports {
    const char* name;
    std::vector<std::string> steps; // "reward", "hidden"
    // How often the callback must run. For MAX it also decides the stored callback's fate: 0 means
    // it is still held, 1 means it has been cleared.
    int paid;
};

// Joins the ad fixture to the parameter, so every report order below runs against both a MAX and
// an AdMob video.
class RewardReportsTest : public AdsManagerTest,
                          public ::testing::WithParamInterface<RewardReports> {};

TEST_P(RewardReportsTest, AMaxVideoPaysAtMostOnceAndClearsTheStoredCallback) {
    Ads_Manager* m = startNetworks();
    int paid = 0;
    max->ready["max-rewarded"] = true;
    m->ShowRewardedVideo([&] { ++paid; });
    // MAX's callback waits in a static field while the video plays, and the first reward report
    // takes it from there.
    EXPECT_TRUE(static_cast<bool>(Ads_Manager::NotifyReward));
    for (const std::string& s : GetParam().steps) {
        if (s == "reward")
            max->on(MaxAdFormat::Rewarded).onAdReceivedReward("max-rewarded", {}, {});
        else
            max->on(MaxAdFormat::Rewarded).onAdHidden("max-rewarded", {});
    }
    EXPECT_EQ(paid, GetParam().paid);
    // A close without a reward leaves the callback stored, because the reward may still arrive
    // afterwards, as in the AfterTheClose case. Once paid it is gone, so a repeated report finds
    // nothing to run.
    EXPECT_EQ(static_cast<bool>(Ads_Manager::NotifyReward), GetParam().paid == 0);
}

TEST_P(RewardReportsTest, AnAdmobVideoPaysAtMostOnce) {
    on({&RCS::AdmobRewarded});
    Ads_Manager* m = startNetworks(false, false, false, true);
    auto ad = admob->answer(AdmobFormat::Rewarded);
    int paid = 0;
    m->ShowAdmobRewardedVideo([&] { ++paid; });
    // Stops the test here if the ad never showed, since the reports below would then prove
    // nothing.
    ASSERT_TRUE(ad->shown);
    for (const std::string& s : GetParam().steps) {
        if (s == "reward")
            ad->reward();
        else
            ad->close();
    }
    EXPECT_EQ(paid, GetParam().paid);
}

// The reports cover a missing, a repeated and a late reward. A close neither pays nor cancels the
// payment. The last argument turns each case's name into the test's suffix, which GoogleTest
// requires to be unique.
INSTANTIATE_TEST_SUITE_P(
    Reports, RewardReportsTest,
    ::testing::Values(RewardReports{"ClosedBeforeTheRewardPoint", {"hidden"}, 0},
                      RewardReports{"Once", {"reward", "hidden"}, 1},
                      RewardReports{"Twice", {"reward", "reward", "hidden"}, 1},
                      RewardReports{"AfterTheClose", {"hidden", "reward"}, 1},
                      RewardReports{"BeforeAndAfterTheClose", {"reward", "hidden", "reward"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, ALateRewardOfAnEarlierVideoDoesNotPayTheNextRequester) {
    on({&RCS::AdmobRewarded});
    Ads_Manager* m = startNetworks(false, false, false, true);
    auto first = admob->answer(AdmobFormat::Rewarded);
    int paidFirst = 0, paidSecond = 0;
    m->ShowAdmobRewardedVideo([&] { ++paidFirst; });
    first->close(); // its reward report is late
    max->ready["max-rewarded"] = true;
    m->ShowRewardedVideo([&] { ++paidSecond; });
    // The second requester's callback is the one waiting now, yet this reward belongs to the first
    // ad. It has to pay the first requester and leave the second one unpaid until MAX reports.
    first->reward();
    EXPECT_EQ(paidFirst, 1);
    EXPECT_EQ(paidSecond, 0);
    max->on(MaxAdFormat::Rewarded).onAdReceivedReward("max-rewarded", {}, {});
    EXPECT_EQ(paidSecond, 1);
}

TEST_F(AdsManagerTest, AskingAgainWhileAVideoIsOnScreenNeitherDestroysNorRobsIt) {
    on({&RCS::AdmobRewarded});
    Ads_Manager* m = startNetworks(false, false, false, true);
    auto ad = admob->answer(AdmobFormat::Rewarded);
    int first = 0, second = 0;
    m->ShowAdmobRewardedVideo([&] { ++first; });
    // Loading and asking again while the ad is on screen must leave it alone, and the callback of
    // the repeated request must not replace the first.
    m->LoadAdmobRewardedVideo();
    m->ShowAdmobRewardedVideo([&] { ++second; });
    EXPECT_FALSE(ad->destroyed) << "a destroyed ad reports neither its reward nor its close";
    max->ready["max-rewarded"] = true;
    // Two MAX requests follow each other, but only one show is recorded. Three refused or accepted
    // requests share the counter second, so its final 1 means that just one of them paid.
    m->ShowRewardedVideo([&] { ++second; });
    m->ShowRewardedVideo([&] { ++second; });
    EXPECT_EQ(max->count("show Rewarded max-rewarded"), 1);
    ad->reward();
    ad->close();
    max->on(MaxAdFormat::Rewarded).onAdReceivedReward("max-rewarded", {}, {});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1) << "the MAX video pays its own requester once";
    EXPECT_EQ(admob->pending(AdmobFormat::Rewarded), 1) << "the close loads the next";
}

TEST_F(AdsManagerTest, ARewardAfterTheMissionSceneIsGonePaysIntoTheStoreOnly) {
    Ads_Manager* m = startNetworks();
    GameObject* b = world.createObject("RewardButton");
    b->addComponent<Button>();
    auto* button = b->addComponent<InGameRewardButton>();
    max->ready["max-rewarded"] = true;
    button->OnClick();
    world.destroy(*b); // the player left the mission while the video played
    world.frame();
    // Stands for the next mission starting from zero. The reward arrives after the button is
    // destroyed, so it must reach the store without touching the button or the new mission's
    // totals.
    GameManager::LevelCoins = 0;
    max->on(MaxAdFormat::Rewarded).onAdReceivedReward("max-rewarded", {}, {});
    max->on(MaxAdFormat::Rewarded).onAdHidden("max-rewarded", {});
    EXPECT_EQ(Prefs::getInt(keys::Coins), 3);
    EXPECT_EQ(Prefs::getInt(keys::Money), 300);
    EXPECT_EQ(GameManager::LevelCoins, 0) << "the next mission's earnings stay its own";
    (void)m;
}

TEST_F(AdsManagerTest, TwoPressesBeforeAVideoIsReadyEachShowTheNoticeAndTheSecondRestartsIt) {
    Ads_Manager* m = startNetworks();
    Time::setTimeScale(0.00001f); // from the pause panel: the notice still goes in real time
    m->ShowRewardedVideo([] {});
    EXPECT_TRUE(noticeShown());
    // The notice lasts one real second. At 1.4 s in all, only 0.7 s have passed since the second
    // press, so it is still up; another 0.4 s makes 1.1 s and it is gone.
    frames(0.7f);
    m->ShowRewardedVideo([] {});
    frames(0.7f);
    EXPECT_TRUE(noticeShown()) << "the second press restarted the second";
    frames(0.4f);
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(log->count("Reward AppLovin Not Loaded"), 2);
    // One load at start-up and one for each press that found no video.
    EXPECT_EQ(max->count("load Rewarded max-rewarded"), 3);
}

TEST_F(AdsManagerTest, MaxEmptyFallsBackToAdmobWhoseRewardPaysTheSameCallback) {
    on({&RCS::RewardedMaxMissAdmob, &RCS::AdmobRewarded});
    Ads_Manager* m = startNetworks(false, false, false, true);
    auto ad = admob->answer(AdmobFormat::Rewarded);
    int paid = 0;
    Time::setTimeScale(0.00001f);
    // MAX was never marked ready, so the request goes on to AdMob and takes its callback along.
    m->ShowRewardedVideo([&] { ++paid; });
    ASSERT_TRUE(ad->shown);
    ad->reward();
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(log->contains("QZ >> give reward to user after watching Rewarded Ad"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.00001f) << "the mobile-ads reward leaves the clock";
}

TEST_F(AdsManagerTest, AMaxRewardSetsTheGameClockToNormalSpeedEvenWhilePaused) {
    Ads_Manager* m = startNetworks();
    max->ready["max-rewarded"] = true;
    Time::setTimeScale(0.00001f);
    m->ShowRewardedVideo([] {});
    // Unlike an AdMob reward, a MAX reward changes the time scale: it goes to 1 although the game
    // was paused when the video was asked for.
    max->on(MaxAdFormat::Rewarded).onAdReceivedReward("max-rewarded", {}, {});
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(AdsManagerTest, ARewardedInterstitialPaysOnCloseOnceAndAPlainOneAfterItPaysNothing) {
    on({&RCS::AdInter});
    Ads_Manager* m = startNetworks();
    int paid = 0;
    max->ready["max-inter"] = true;
    m->ShowInterstitial([&] { ++paid; });
    // This format has no reward report; closing the ad is what pays. The callback is used up by
    // it, so the plain interstitial below closes without paying again.
    max->on(MaxAdFormat::Interstitial).onAdHidden("max-inter", {});
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(log->contains("Give Reward On Inter Dismissed"));
    max->ready["max-inter"] = true;
    m->ShowMaxInterstitial();
    max->on(MaxAdFormat::Interstitial).onAdHidden("max-inter", {});
    EXPECT_EQ(paid, 1);

    // One that fails to display carries no reward to the next close.
    max->ready["max-inter"] = true;
    m->ShowInterstitial([&] { ++paid; });
    max->on(MaxAdFormat::Interstitial)
        .onAdDisplayFailed("max-inter", {MaxErrorCode::AdDisplayFailed, ""}, {});
    // A close arriving after the failed display must not find the failed ad's callback, so the
    // total stays at 1.
    max->on(MaxAdFormat::Interstitial).onAdHidden("max-inter", {});
    EXPECT_EQ(paid, 1);
}

// ---------------------------------------------------------------- app-open and focus

TEST_F(AdsManagerTest, ReturningShowsTheChainAtMostOncePerTenSeconds) {
    on({&RCS::AdAppopen, &RCS::InGameAppOpen});
    Ads_Manager* m = startNetworks();
    // The first app-open load of a run clears firstOpen whether or not the ad is shown, and later
    // ones are left to the return to the game.
    max->on(MaxAdFormat::AppOpen).onAdLoaded("max-appopen", {}); // first one: not shown
    EXPECT_FALSE(Ads_Manager::firstOpen);
    EXPECT_EQ(max->count("show AppOpen max-appopen"), 0) << "FirstAppOpen is off";

    max->ready["max-appopen"] = true;
    world.setApplicationFocus(false);
    world.setApplicationFocus(true); // the first check of a run passes
    EXPECT_EQ(max->count("show AppOpen max-appopen"), 1);
    // Time adds up across the two steps: 8 s after the first show is too soon, and 3 s more makes
    // 11, which is past ten. The refused return at 8 s does not restart the wait.
    for (auto [after, shows] : {std::pair{8.0, 1}, std::pair{3.0, 2}}) {
        max->ready["max-appopen"] = true;
        DeviceClock::advance(after);
        world.setApplicationFocus(true);
        EXPECT_EQ(max->count("show AppOpen max-appopen"), shows) << after;
    }
    (void)m;
}

TEST_F(AdsManagerTest, AMaxInterstitialsCloseBlocksTheNextReturnAd) {
    on({&RCS::AdAppopen, &RCS::InGameAppOpen, &RCS::AdInter});
    startNetworks();
    max->on(MaxAdFormat::AppOpen).onAdLoaded("max-appopen", {});
    max->ready["max-appopen"] = true;
    max->on(MaxAdFormat::Interstitial).onAdHidden("max-inter", {});
    EXPECT_TRUE(Ads_Manager::OppenApp_Not_Shown);
    // This return is skipped and clears the flag, so the block covers one return only.
    world.setApplicationFocus(true);
    EXPECT_EQ(max->count("show AppOpen max-appopen"), 0);
    EXPECT_FALSE(Ads_Manager::OppenApp_Not_Shown);
    // Eleven seconds clear the ten-second limit as well, leaving neither condition in the way.
    DeviceClock::advance(11);
    world.setApplicationFocus(true);
    EXPECT_EQ(max->count("show AppOpen max-appopen"), 1);
}

TEST_F(AdsManagerTest, WithAppOpenSwitchedOffTheReturnNeverRunsTheChain) {
    on({&RCS::InGameAppOpen});
    startNetworks();
    world.setApplicationFocus(true);
    // firstOpen stays true because no app-open ad was ever loaded; with the format off, a return
    // starts neither a load nor a show.
    EXPECT_TRUE(Ads_Manager::firstOpen);
    EXPECT_TRUE(max->calls.size() == 1u) << "only the rewarded load";
}

TEST_F(AdsManagerTest, AnAdmobAppOpenAdOlderThanFourHoursIsReloadedInsteadOfShown) {
    on({&RCS::AdAppopen, &RCS::FirstAppOpen, &RCS::InGameAppOpen});
    Ads_Manager* m = startNetworks(false, false, false, false, true);
    auto first = admob->answer(AdmobFormat::AppOpen);
    EXPECT_TRUE(first->shown) << "the first of the run shows at once";
    EXPECT_TRUE(log->contains("FirstOpen AppOpen Ad"));
    first->close();
    // Closing the first ad started another load, and the age of this second ad counts from here.
    auto second = admob->answer(AdmobFormat::AppOpen);
    ASSERT_TRUE(second);
    // 4 * 3600 + 1 is 14401 s, one second past the four-hour limit.
    DeviceClock::advance(4 * 3600 + 1);
    EXPECT_FALSE(m->IsAppOpenAdAvailable());
    // Asking for the expired ad destroys it, logs that none is loaded and starts a single new
    // load.
    m->ShowAdmobAppOpenAd();
    EXPECT_FALSE(second->shown);
    EXPECT_TRUE(second->destroyed);
    EXPECT_TRUE(log->contains("QZ >> Admob: AppOpen Ad: No Ad Loaded"));
    EXPECT_EQ(admob->pending(AdmobFormat::AppOpen), 1);
}

TEST_F(AdsManagerTest, TheChainShowsSlotOneAndLoadsAnEmptySlotTwo) {
    on({&RCS::AdAppopen, &RCS::AdAppopen2, &RCS::InGameAppOpen, &RCS::InGameAppOpen2,
        &RCS::InterMaxCloseAppOpen, &RCS::AdInter});
    startNetworks(false, false, false, false, true);
    ASSERT_EQ(admob->pending(AdmobFormat::AppOpen), 2);
    // Waiting loads are answered in the order they were made, so this is slot 1 and the next
    // answer is slot 2.
    auto slot1 = admob->answer(AdmobFormat::AppOpen);
    admob->answer(AdmobFormat::AppOpen, false); // slot 2: no fill
    EXPECT_TRUE(log->contains("QZ >> Admob: AppOpen Ad2 : failed to load with error: No fill."));
    // The after-ad rule: a MAX interstitial closes.
    max->on(MaxAdFormat::Interstitial).onAdHidden("max-inter", {});
    EXPECT_TRUE(slot1->shown);
    EXPECT_TRUE(log->contains("QZ >> Admob: AppOpen Ad2: No Ad Loaded"));
    // Slot 1 is on screen and not reloading yet, so the one load waiting is the retry for the
    // empty slot 2.
    ASSERT_EQ(admob->pending(AdmobFormat::AppOpen), 1);
    EXPECT_EQ(admob->loads[0].unit, "am-open2");
}

// ---------------------------------------------------------------- banners

TEST_F(AdsManagerTest, AnAdaptiveMaxBannerIsBlackBackedCannotMoveAndLeavesNoSecondBanner) {
    on({&RCS::AdBanner, &RCS::AdBanner2, &RCS::AdBannerAdaptive});
    // The second banner is asked for in both the settings and the manager, so only the adaptive
    // flag can be what suppresses it.
    Ads_Manager* m = create([](Ads_Manager& a) { a.isDoubleBannerBanner = true; });
    m->InitializeMaxlovin();
    max->initialized({true, ""});
    EXPECT_EQ(max->count("create Banner max-banner"), 1);
    EXPECT_EQ(max->count("create Banner max-banner2"), 0);
    EXPECT_EQ(max->extras["max-banner"]["adaptive_banner"], "true");
    EXPECT_EQ(max->background["max-banner"], Color::black());
    max->on(MaxAdFormat::Banner).onAdLoaded("max-banner", {});
    EXPECT_TRUE(max->visible["max-banner"]) << "shown on load";
    m->ResetMaxBannerPos(MaxBannerPosition::BottomCenter);
    EXPECT_EQ(max->count("move max-banner"), 0);
    // A later show request must not bring the second banner up either.
    m->ShowSmallBanner();
    EXPECT_FALSE(max->visible["max-banner2"]);
}

TEST_F(AdsManagerTest, EachMaxBannerFlagFollowsItsOwnUnit) {
    on({&RCS::AdBanner, &RCS::AdBanner2});
    Ads_Manager* m = create([](Ads_Manager& a) {
        // Both units are created, but neither is to appear by itself on load.
        a.isDoubleBannerBanner = true;
        a.isShowBanner = false;
    });
    m->InitializeMaxlovin();
    max->initialized({true, ""});
    max->on(MaxAdFormat::Banner).onAdLoaded("max-banner", {});
    max->on(MaxAdFormat::Banner).onAdLoadFailed("max-banner2", {MaxErrorCode::NoFill, ""});
    // isBannerShowing turns true on a successful load even while the banner is hidden. The second
    // unit's failure changes only its own flag.
    EXPECT_TRUE(m->isBannerShowing);
    EXPECT_FALSE(m->isBanner2Showing);
    EXPECT_FALSE(max->visible["max-banner"]) << "isShowBanner off: not on load";
    m->ShowSmallBanner();
    EXPECT_TRUE(max->visible["max-banner"]);
}

TEST_F(AdsManagerTest, WithTheDoubleBannerBothMaxUnitsShowOnLoadAndReportTheirRevenue) {
    on({&RCS::AdBanner, &RCS::AdBanner2});
    Ads_Manager* m = create([](Ads_Manager& a) { a.isDoubleBannerBanner = true; });
    m->InitializeMaxlovin();
    max->initialized({true, ""});
    ASSERT_EQ(max->count("create Banner max-banner2"), 1);
    max->on(MaxAdFormat::Banner).onAdLoaded("max-banner", {});
    max->on(MaxAdFormat::Banner).onAdLoaded("max-banner2", {});
    EXPECT_TRUE(max->visible["max-banner"]);
    EXPECT_TRUE(max->visible["max-banner2"]) << "isShowBanner: the second shows on load too";

    for (const char* unit : {"max-banner", "max-banner2"}) {
        MaxAdInfo info;
        info.adFormat = "BANNER";
        info.revenue = 0.0002;
        max->on(MaxAdFormat::Banner).onAdRevenuePaid(unit, info);
    }
    std::vector<std::string> reported;
    int appsFlyer = 0;
    for (const AnalyticsEvent& e : analytics->events) {
        // Index 2 of the parameters is the ad unit name, which shows that each impression is
        // reported under its own unit.
        if (e.channel == "firebase" && e.name == "ad_impression")
            reported.push_back(std::get<std::string>(e.params[2].second));
        appsFlyer += e.channel == "appsflyer";
    }
    EXPECT_EQ(reported, (std::vector<std::string>{"max-banner", "max-banner2"}));
    EXPECT_EQ(appsFlyer, 2);
}

TEST_F(AdsManagerTest, ThePauseScreensMediumRectangleShowsAfterThreeRealSecondsAndGoesWithIt) {
    on({&RCS::AdMrec});
    startNetworks();
    max->on(MaxAdFormat::MRec).onAdLoaded("max-mrec", {});
    GameObject* pause = world.createObject("PausePanel");
    pause->setActive(false);
    pause->addComponent<ShowMediumRectangle>();
    // Game time almost stands still, as on the pause screen, so the delay can only run out if it
    // counts real time.
    Time::setTimeScale(0.00001f);
    pause->setActive(true);
    frames(3.0f);
    // After 180 frames the three seconds are not quite over; the next 12 frames take it past them.
    EXPECT_FALSE(max->visible["max-mrec"]);
    frames(0.2f);
    EXPECT_TRUE(max->visible["max-mrec"]);
    EXPECT_TRUE(log->contains("Show MRec AppLovin"));
    pause->setActive(false);
    EXPECT_FALSE(max->visible["max-mrec"]);

    pause->setActive(true); // closed again before its time: nothing shows
    // Closed after 1 s, then left for 3 s more. That is 4 s since it opened, so a delay that
    // survived the close would have shown the rectangle by now.
    frames(1.0f);
    pause->setActive(false);
    frames(3.0f);
    EXPECT_FALSE(max->visible["max-mrec"]);
}

TEST_F(AdsManagerTest, AdmobBannersMapPositionsLoadHiddenAndShowOnRequest) {
    on({&RCS::AdBanner, &RCS::AdmobBanner, &RCS::AdMrec, &RCS::AdmobMediumBanner});
    Ads_Manager* m = create([](Ads_Manager& a) {
        a._AdmobBannerPos = BannerPos::Bottom;
        a.isShowBanner = false;
    });
    m->setAdmobFormats(true, true, false, false, false);
    m->InitializeMaxlovin();
    max->initialized({true, ""});
    admob->ready();
    ASSERT_EQ(admob->banners.size(), 2u);
    // The small banner is created before the medium one, which is what these indexes rely on.
    auto small = admob->banners[0];
    auto medium = admob->banners[1];
    EXPECT_EQ(small->position, AdmobAdPosition::Bottom) << "Bottom is the network's 1";
    EXPECT_EQ(static_cast<int>(small->position), 1);
    EXPECT_FALSE(small->shown) << "isShowBanner off: hidden after loading";
    EXPECT_FALSE(medium->shown);
    EXPECT_EQ(max->count("create Banner max-banner"), 0) << "the mobile-ads network serves it";
    // The banner counts as ready only after the network's loaded event, not once it has been
    // created.
    small->events.onBannerAdLoaded();
    EXPECT_TRUE(m->IsAdmobSmallBannerReady());
    // The general request goes to AdMob here, because the settings hand the small banner to that
    // network.
    m->ShowSmallBanner();
    EXPECT_TRUE(small->shown);
    // Showing with a position moves the existing banner rather than creating another.
    m->ShowAdmobSmallBanner(BannerPos::TopRight);
    EXPECT_EQ(small->position, AdmobAdPosition::TopRight);

    m->ShowMediumBanner();
    EXPECT_TRUE(medium->shown);
    Application::setInternetReachability(NetworkReachability::NotReachable);
    m->HideMediumBanner();
    EXPECT_TRUE(medium->shown) << "offline, the hide does nothing";
    Application::setInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // Back online, the removal hides both sizes, including the medium banner that the offline hide
    // left on screen.
    m->RemoveAllAds();
    EXPECT_FALSE(medium->shown);
    EXPECT_FALSE(small->shown);

    // The manager destroys its banner when it goes. The loaded flag is static and would outlive
    // it, so it has to be cleared too.
    world.destroy(m->gameObject());
    world.frame();
    EXPECT_TRUE(small->destroyed);
    EXPECT_FALSE(Ads_Manager::isSmallBannerLoaded);
}

} // namespace
} // namespace kv
