/*
 * Runs the MAX and AdMob clients against a local ad server and checks which events they report, in
 * what order and on which thread. A load sends a request to the server, and the answer returns as
 * an event through the queue in `w`, which the test pumps until the expected events are in. A show
 * goes to a RecordingPresenter, and the test plays the viewer by calling the recorded callbacks by
 * hand. The fixture owns the server, the transport and the clients. The last two tests do without
 * it: one reads ad content from disk, the other shuts the clients down in mid-load.
 */
#include "AdTestKit.h"
#include "RawServer.h"

#include "platform/core/CaptureLogSink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/HttpServerThread.h"
#include "platform/services/ads/AdNetworks.h"
#include "platform/services/ads/AdServices.h"
#include "platform/services/ads/AdmobClient.h"
#include "platform/services/ads/MaxClient.h"

#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include <string>
#include <vector>

namespace kv {
namespace {

using namespace std::chrono_literals;

// The ad server on loopback, or embedded; both clients over it, their events recorded.
class AdNetworkFixture : public ::testing::Test {
protected:
    // The log sink goes in first so that it also catches what the server and clients log while
    // starting. The virtual overHttp() picks the transport; the call reaches the override because
    // GoogleTest runs SetUp() after construction.
    void SetUp() override {
        Log::addSink(log);
        server = std::make_shared<AdServer>(test::testCreatives(), AdServer::Settings{});
        startClients(overHttp());
    }
    // The reward and fault suites keep this default and run over HTTP; AdNetworkTest takes the
    // transport from its parameter.
    virtual bool overHttp() const { return true; }
    // The clients stop before the sink is removed, so lines they log while closing are still
    // caught.
    void TearDown() override {
        services.reset();
        Log::removeSink(log);
    }

    void startClients(bool overHttp, std::chrono::milliseconds timeout = 400ms) {
        // The old clients go before new ones are started.
        services.reset();
        AdServices::Options o;
        o.timeout = timeout;
        if (overHttp) {
            if (!http) {
                // Requests go to the same AdServer object that embedded mode uses, so settings a
                // test makes on `server` hold for both transports.
                http = std::make_unique<HttpServerThread>([this](const std::string& path,
                                                                 const std::string& body,
                                                                 int& status, std::string& reply) {
                    AdServerReply r = server->handle(path, body);
                    status = r.status;
                    reply = r.body;
                });
                // Port 0 lets the system pick a free port, so the address can be read only after
                // the start. A fatal failure here happens within SetUp(), and GoogleTest then
                // skips the test body, which would have no clients to work with.
                ASSERT_TRUE(http->start("127.0.0.1", 0));
            }
            o.serverAddress = http->address();
            // No server object but an address selects HTTP; the branch below passes the object
            // itself and sets no address.
            services = AdServices::start(nullptr, o, presenter, w.queue);
        } else {
            services = AdServices::start(server, o, presenter, w.queue);
        }
    }

    // Records every MAX event of a format as "event unit [detail]", checking the thread.
    MaxAdEvents recordMax(std::vector<std::string>& out) {
        // Each handler keeps its own copy of `note`, which holds a reference to `out`. The
        // caller's vector must therefore live for as long as events may still be pumped.
        auto note = [this, &out](std::string line) {
            // The flag is set and not cleared again, so one check at the end of a test covers the
            // events recorded before it.
            if (!w.queue->isMainThread())
                offMain = true;
            out.push_back(std::move(line));
        };
        MaxAdEvents e;
        e.onAdLoaded = [note](const std::string& u, const MaxAdInfo&) { note("loaded " + u); };
        e.onAdLoadFailed = [note](const std::string& u, const MaxErrorInfo& err) {
            note("load failed " + u + " " + maxErrorCodeName(err.code));
        };
        e.onAdDisplayed = [note](const std::string& u, const MaxAdInfo&) {
            note("displayed " + u);
        };
        e.onAdDisplayFailed = [note](const std::string& u, const MaxErrorInfo& err,
                                     const MaxAdInfo&) {
            note("display failed " + u + " " + maxErrorCodeName(err.code));
        };
        e.onAdHidden = [note](const std::string& u, const MaxAdInfo&) { note("hidden " + u); };
        e.onAdClicked = [note](const std::string& u, const MaxAdInfo&) { note("clicked " + u); };
        e.onAdRevenuePaid = [note](const std::string& u, const MaxAdInfo& i) {
            // std::to_string writes six decimals, so 0.002 becomes "0.002000"; the first five
            // characters give "0.002".
            note("revenue " + u + " " + std::to_string(i.revenue).substr(0, 5));
        };
        e.onAdReceivedReward = [note](const std::string& u, const MaxReward& r, const MaxAdInfo&) {
            note("reward " + u + " " + r.label + " " + std::to_string(r.amount));
        };
        return e;
    }

    // The network is looked up at each call and not stored, so a test that starts new services
    // doesn't keep a reference to the old network.
    MaxNetwork& max() { return *AdNetworks::max(); }
    AdmobNetwork& admob() { return *AdNetworks::admob(); }

    std::shared_ptr<CaptureLogSink> log = std::make_shared<CaptureLogSink>();
    test::AdWorld w;
    std::shared_ptr<test::RecordingPresenter> presenter =
        std::make_shared<test::RecordingPresenter>();
    std::shared_ptr<AdServer> server;
    std::unique_ptr<HttpServerThread> http;
    // Members are destroyed in reverse order: the clients, then the HTTP thread, then the server
    // that its handler calls. Keep the declarations in this order.
    std::unique_ptr<AdServices> services;
    bool offMain = false;
};

class AdNetworkTest : public AdNetworkFixture, public ::testing::WithParamInterface<bool> {
protected:
    bool overHttp() const override { return GetParam(); }
};

// The parameter becomes the suffix of the test name, so a failure tells which transport it
// happened on.
INSTANTIATE_TEST_SUITE_P(Transports, AdNetworkTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Http" : "Embedded"; });

TEST_P(AdNetworkTest, MaxInterstitialLoadsShowsAndReportsEveryStepOnTheMainThread) {
    bool initialised = false;
    // The handler is set before initializeSdk() so that it can't miss the event. It also folds the
    // thread into the flag: a call on another thread leaves it false and the wait below fails.
    max().setInitializedHandler({}, [&](const MaxSdkConfiguration& c) {
        initialised = c.isSuccessfullyInitialized && w.queue->isMainThread();
    });
    max().setSdkKey("key");
    max().initializeSdk();
    ASSERT_TRUE(w.pumpUntil([&] { return initialised; }));
    EXPECT_TRUE(max().isInitialized());

    std::vector<std::string> events;
    max().addEvents(MaxAdFormat::Interstitial, {}, recordMax(events));
    max().loadAd(MaxAdFormat::Interstitial, "inter-1");
    EXPECT_TRUE(events.empty()) << "never inside the call";
    ASSERT_TRUE(w.pumpUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events, std::vector<std::string>{"loaded inter-1"});
    ASSERT_TRUE(max().isAdReady(MaxAdFormat::Interstitial, "inter-1"));

    max().showAd(MaxAdFormat::Interstitial, "inter-1");
    // Nothing is pumped in between: the show reaches the presenter within the call, while its
    // events come later through the queue.
    ASSERT_EQ(presenter->fullScreen.size(), 1u);
    EXPECT_EQ(presenter->fullScreen[0].view.format, "interstitial");
    EXPECT_EQ(presenter->fullScreen[0].view.creative.id, "mission-a");
    EXPECT_FALSE(max().isAdReady(MaxAdFormat::Interstitial, "inter-1")) << "shown once";
    // shown() accounts for two lines, displayed and revenue. With clicked, hidden and the earlier
    // loaded that makes the five awaited below.
    presenter->last().shown();
    presenter->last().clicked();
    presenter->close();
    ASSERT_TRUE(w.pumpUntil([&] { return events.size() == 5; }));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded inter-1", "displayed inter-1",
                                                "revenue inter-1 0.002", "clicked inter-1",
                                                "hidden inter-1"}));
    EXPECT_FALSE(offMain);
}

TEST_P(AdNetworkTest, MaxShowWithoutAReadyAdOrOverAnotherFailsToDisplay) {
    std::vector<std::string> events;
    max().addEvents(MaxAdFormat::Rewarded, {}, recordMax(events));
    // Nothing has been loaded for this unit yet. The failure is reported as an event, like the
    // outcome of a show that works.
    max().showAd(MaxAdFormat::Rewarded, "r");
    ASSERT_TRUE(w.pumpUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events[0], "display failed r FullscreenAdNotReady");

    max().loadAd(MaxAdFormat::Rewarded, "r");
    max().loadAd(MaxAdFormat::Rewarded, "r"); // already loading: nothing more
    ASSERT_TRUE(w.pumpUntil([&] { return events.size() == 2; }));
    presenter->showing = true; // something else is on screen
    max().showAd(MaxAdFormat::Rewarded, "r");
    ASSERT_TRUE(w.pumpUntil([&] { return events.size() == 3; }));
    // Gives a surplus event, such as a second "loaded r" from the doubled load, time to arrive
    // before the whole list is compared.
    w.pumpFor(20ms);
    EXPECT_EQ(events, (std::vector<std::string>{"display failed r FullscreenAdNotReady", "loaded r",
                                                "display failed r FullscreenAdAlreadyShowing"}));
}

// A reward needs both the server's grant and a countdown that was watched to its end. The cases
// vary the two separately.
struct RewardCase {
    const char* name;
    const char* server; // the unit's reward setting
    int earnedCalls;    // how often the countdown reports the reward earned
    int expectedRewards;
};

// GoogleTest finds this function by overload lookup when it prints a parameter. Without it, a
// failure message would show the bytes of the struct.
void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

class MaxRewardTest : public AdNetworkFixture, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(MaxRewardTest, TheRewardIsGivenAtMostOnceAndOnlyWhenEarned) {
    const RewardCase& c = GetParam();
    AdUnitSettings s;
    s.reward = c.server;
    // Set before the load, so the setting is in force from the ad's first request on.
    server->setUnitSettings("video", s);
    std::vector<std::string> events;
    max().addEvents(MaxAdFormat::Rewarded, {}, recordMax(events));
    max().loadAd(MaxAdFormat::Rewarded, "video");
    ASSERT_TRUE(w.pumpUntil([&] { return max().isAdReady(MaxAdFormat::Rewarded, "video"); }));
    max().showAd(MaxAdFormat::Rewarded, "video");
    ASSERT_EQ(presenter->fullScreen.size(), 1u);
    EXPECT_GT(presenter->fullScreen[0].view.rewardSeconds, 0.0f);
    presenter->last().shown();
    for (int i = 0; i < c.earnedCalls; ++i)
        presenter->last().rewardEarned();
    presenter->close();
    // Waiting for the close is not enough to rule out a second reward, which could come after it;
    // the short pump that follows gives it time to show up in the count.
    ASSERT_TRUE(w.pumpUntil([&] { return !events.empty() && events.back() == "hidden video"; }));
    w.pumpFor(20ms);
    const auto rewards = std::count(events.begin(), events.end(), "reward video Coins 3");
    EXPECT_EQ(rewards, c.expectedRewards);
    // Checked only where a reward is due: without one, the first search returns end(), which is
    // not before the close, and the comparison would fail.
    if (c.expectedRewards) {
        EXPECT_LT(std::find(events.begin(), events.end(), "reward video Coins 3"),
                  std::find(events.begin(), events.end(), "hidden video"))
            << "the reward comes before the close";
    }
    EXPECT_FALSE(offMain);
}

// For example, ServerGrantsTwice has one earned call and a server that grants twice, and still
// gives 1 reward. ClosedBeforeTheEnd has the same server but no earned call, and gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, MaxRewardTest,
                         ::testing::Values(RewardCase{"Once", "once", 1, 1},
                                           RewardCase{"ServerGrantsTwice", "twice", 1, 1},
                                           RewardCase{"EarnedReportedTwice", "once", 2, 1},
                                           RewardCase{"ServerNeverGrants", "never", 1, 0},
                                           RewardCase{"ClosedBeforeTheEnd", "twice", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// One fault with the outcome expected from each network, since the two name the same failure with
// codes of their own.
struct FaultCase {
    const char* name;
    AdUnitSettings unit;
    bool refused; // the server is gone
    const char* maxCode;
    int admobCode;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

// Lets a case in the list below state just the setting it changes; the rest keep their defaults.
AdUnitSettings unitWith(std::function<void(AdUnitSettings&)> change) {
    AdUnitSettings s;
    change(s);
    return s;
}

class AdFaultTest : public AdNetworkFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(AdFaultTest, FailedLoadsReportTheNetworksErrorAndNothingElse) {
    const FaultCase& c = GetParam();
    server->setUnitSettings("u", c.unit);
    if (c.refused) {
        // The address has to be read while the HTTP server still exists. The new clients then get
        // a port where nobody listens, so their connections are refused.
        const std::string address = http->address();
        http.reset(); // nobody listens there any more
        AdServices::Options o;
        o.serverAddress = address;
        o.timeout = 400ms;
        services = AdServices::start(nullptr, o, presenter, w.queue);
    }
    std::vector<std::string> events;
    max().addEvents(MaxAdFormat::Interstitial, {}, recordMax(events));
    max().loadAd(MaxAdFormat::Interstitial, "u");
    std::optional<AdmobAdError> admobError;
    bool admobDone = false;
    // AdMob asks for the same unit, so a single server setting tests the error mapping of both
    // networks.
    admob().loadAd(
        AdmobFormat::Interstitial, "u", {}, {},
        [&](std::shared_ptr<AdmobFullScreenAd> ad, const std::optional<AdmobAdError>& e) {
            admobDone = true;
            EXPECT_EQ(ad, nullptr);
            admobError = e;
        });
    // The two networks answer independently, so the wait covers both before either result is
    // checked.
    ASSERT_TRUE(w.pumpUntil([&] { return !events.empty() && admobDone; }));
    EXPECT_EQ(events, std::vector<std::string>{std::string("load failed u ") + c.maxCode});
    ASSERT_TRUE(admobError);
    EXPECT_EQ(admobError->code, c.admobCode) << admobError->message;
    EXPECT_FALSE(max().isAdReady(MaxAdFormat::Interstitial, "u"));
    // The event says no more than AdLoadFailed, just as for a server error, so the log is where
    // the real cause has to appear.
    if (c.unit.malformed) {
        bool named = false;
        for (const LogLine& l : log->lines())
            named = named || l.text.find("answer to /v1/ads (status 200) is not a JSON object") !=
                                 std::string::npos;
        EXPECT_TRUE(named) << "the malformed answer is reported";
    }
    EXPECT_FALSE(offMain);
}

// SlowAnswer takes 600 ms against the clients' 400 ms timeout. MAX tells a timeout from a refused
// connection, NetworkTimeout against NetworkError, while AdMob reports code 2 for both.
INSTANTIATE_TEST_SUITE_P(
    Faults, AdFaultTest,
    ::testing::Values(FaultCase{"NoFill", unitWith([](auto& u) { u.fill = 0; }), false, "NoFill",
                                3},
                      FaultCase{"SlowAnswer", unitWith([](auto& u) { u.latencyMs = 600; }), false,
                                "NetworkTimeout", 2},
                      FaultCase{"ServerError", unitWith([](auto& u) { u.failRate = 1; }), false,
                                "AdLoadFailed", 0},
                      FaultCase{"MalformedJson", unitWith([](auto& u) { u.malformed = true; }),
                                false, "AdLoadFailed", 0},
                      FaultCase{"ConnectionRefused", AdUnitSettings{}, true, "NetworkError", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(AdNetworkTest, AnswersForAReceiverGoneWithASceneChangeAreDropped) {
    AdUnitSettings slow;
    // Long enough for the manager to be destroyed before an answer arrives.
    slow.latencyMs = 60;
    server->setUnitSettings("slow", slow);
    GameObject* manager = w.world.createObject("manager of the old scene");
    std::vector<std::string> events;
    max().addEvents(MaxAdFormat::Interstitial, Ref<GameObject>(manager), recordMax(events));
    bool admobCalled = false;
    admob().loadAd(AdmobFormat::Rewarded, "slow", {}, Ref<GameObject>(manager),
                   [&](auto, const auto&) { admobCalled = true; });
    max().loadAd(MaxAdFormat::Interstitial, "slow");
    w.world.destroy(*manager); // the scene changes while both answers are on their way
    w.world.frame();
    // Outlasts both answers: even one after the other, two delays of 60 ms end after 120 ms.
    w.pumpFor(150ms);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(admobCalled);
    // Shows that something did reach the queue and was dropped there. Without this check, the test
    // would also pass if no answer had come at all.
    EXPECT_GE(w.queue->droppedCount(), 1u);
    // The client itself kept what it was told: the ad is there for the next scene's manager.
    EXPECT_TRUE(max().isAdReady(MaxAdFormat::Interstitial, "slow"));
}

TEST_P(AdNetworkTest, AnswersArriveInTheOrderTheServerGivesThem) {
    AdUnitSettings slow;
    slow.latencyMs = 150;
    server->setUnitSettings("slow", slow);
    std::vector<std::string> order;
    auto load = [&](const std::string& unit) {
        // `unit` is captured by copy because the string built from the caller's literal is gone
        // when the answer comes. `order` may be a reference, since it outlives the pumping.
        admob().loadAd(AdmobFormat::Interstitial, unit, {}, {},
                       [&order, unit](std::shared_ptr<AdmobFullScreenAd> ad, const auto&) {
                           // A failed assertion here leaves only the callback. `order` then stays
                           // short and the wait for two entries fails the test.
                           ASSERT_TRUE(ad);
                           EXPECT_EQ(ad->adUnitId(), unit);
                           order.push_back(unit);
                       });
    };
    load("slow");
    // The other network's thread is not held up by this one's slow answer.
    std::vector<std::string> events;
    max().addEvents(MaxAdFormat::Interstitial, {}, recordMax(events));
    max().loadAd(MaxAdFormat::Interstitial, "fast");
    ASSERT_TRUE(w.pumpUntil([&] { return !events.empty(); }));
    EXPECT_TRUE(order.empty()) << "the fast answer came first";
    // Requested while the slow answer is still outstanding. The unit has no delay of its own, yet
    // it must be reported second.
    load("fast");
    ASSERT_TRUE(w.pumpUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"slow", "fast"})) << "one network keeps its order";
}

TEST_P(AdNetworkTest, AdmobStartsWithItsAdapterMapAndShowsARewardedAd) {
    server->setAdapters({"com.google.android.gms.ads.MobileAds", "HouseAdsAdapter"});
    std::optional<AdmobInitializationStatus> status;
    admob().initialize({}, [&](const AdmobInitializationStatus& s) { status = s; });
    ASSERT_TRUE(w.pumpUntil([&] { return status.has_value(); }));
    ASSERT_EQ(status->adapterStatusMap.size(), 2u);
    EXPECT_EQ(
        status->adapterStatusMap.at("com.google.android.gms.ads.MobileAds").initializationState,
        AdmobAdapterStatus::State::Ready);

    std::shared_ptr<AdmobFullScreenAd> ad;
    admob().loadAd(AdmobFormat::Rewarded, "rw", {}, {},
                   [&](std::shared_ptr<AdmobFullScreenAd> a, const auto& e) {
                       EXPECT_FALSE(e);
                       ad = a;
                   });
    ASSERT_TRUE(w.pumpUntil([&] { return ad != nullptr; }));
    EXPECT_TRUE(ad->canShowAd());
    std::vector<std::string> events;
    // Does for AdMob what recordMax() does for MAX: writes each event as a line and notes a call
    // on the wrong thread.
    auto note = [&](std::string e) {
        if (!w.queue->isMainThread())
            offMain = true;
        events.push_back(std::move(e));
    };
    AdmobFullScreenEvents ev;
    ev.onAdFullScreenContentOpened = [&] { note("opened"); };
    ev.onAdImpressionRecorded = [&] { note("impression"); };
    ev.onAdPaid = [&](const AdmobAdValue& v) {
        // AdMob states the value in millionths of the currency unit: 2000 is 0.002 USD, the same
        // amount the MAX tests see as revenue.
        note("paid " + v.currencyCode + " " + std::to_string(v.value));
    };
    ev.onAdClicked = [&] { note("clicked"); };
    ev.onAdFullScreenContentClosed = [&] { note("closed"); };
    ev.onAdFullScreenContentFailed = [&](const AdmobAdError& e) { note("failed " + e.message); };
    ad->addEvents({}, ev);
    // The reward handler is passed to show() and not set among the events, but it writes to the
    // same list, so its place in the order is checked too.
    ad->show([&](const AdmobReward& r) { note("reward " + r.type); });
    // The ad is used up by the call itself, before the presenter has reported it as shown.
    EXPECT_FALSE(ad->canShowAd());
    presenter->last().shown();
    presenter->last().rewardEarned();
    presenter->close();
    ad->show(); // once only
    // Opened, impression, paid, reward and closed come from the first show, and the sixth line
    // from the refused second one. Nobody clicks, so "clicked" must not appear.
    ASSERT_TRUE(w.pumpUntil([&] { return events.size() == 6; }));
    EXPECT_EQ(events,
              (std::vector<std::string>{"opened", "impression", "paid USD 2000", "reward Coins",
                                        "closed", "failed The ad has already been shown."}));
    EXPECT_FALSE(offMain);
}

TEST_P(AdNetworkTest, ADestroyedAdmobAdReportsNothingMore) {
    std::shared_ptr<AdmobFullScreenAd> ad;
    admob().loadAd(AdmobFormat::AppOpen, "ao", {}, {}, [&](auto a, const auto&) { ad = a; });
    ASSERT_TRUE(w.pumpUntil([&] { return ad != nullptr; }));
    int events = 0;
    AdmobFullScreenEvents ev;
    ev.onAdFullScreenContentClosed = [&] { ++events; };
    ev.onAdImpressionRecorded = [&] { ++events; };
    ad->addEvents({}, ev);
    ad->show();
    presenter->last().shown();
    // shown() has raised an impression that is not pumped yet. The count of 0 below therefore
    // means that destroy() also silences events already under way, besides the close that follows.
    ad->destroy();
    presenter->close();
    w.pumpFor(50ms);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(ad->canShowAd());
}

TEST_P(AdNetworkTest, BannersLoadAndShowAtTheirPlacesOnBothNetworks) {
    std::vector<std::string> events;
    max().addEvents(MaxAdFormat::Banner, {}, recordMax(events));
    // Creating the banner also starts its load; there is no separate load call as with the AdMob
    // view further down.
    max().createBanner(MaxAdFormat::Banner, "b1", MaxBannerPosition::TopCenter);
    max().setBannerWidth("b1", 300);
    ASSERT_TRUE(w.pumpUntil([&] { return !events.empty(); }));
    EXPECT_EQ(events[0], "loaded b1");
    EXPECT_TRUE(presenter->banners.empty()) << "created hidden";
    max().showBanner("b1");
    // The presenter files a MAX banner under "max:" and the unit's name, and has an entry only
    // while the banner is on screen.
    ASSERT_EQ(presenter->banners.count("max:b1"), 1u);
    EXPECT_EQ(presenter->banners["max:b1"].anchor, BannerAnchor::TopCenter);
    EXPECT_EQ(presenter->banners["max:b1"].size.x, 300.0f);
    max().updateBannerPosition("b1", MaxBannerPosition::BottomLeft);
    EXPECT_EQ(presenter->banners["max:b1"].anchor, BannerAnchor::BottomLeft);
    presenter->banners["max:b1"].clicked();
    // Showing the banner brought the revenue event and the click the third one, after "loaded".
    ASSERT_TRUE(w.pumpUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(events[1], "revenue b1 0.002");
    EXPECT_EQ(events[2], "clicked b1");
    max().hideBanner("b1");
    EXPECT_EQ(presenter->banners.count("max:b1"), 0u);

    auto view =
        admob().createBannerView("a1", AdmobAdSize::mediumRectangle(), AdmobAdPosition::BottomLeft);
    bool loaded = false;
    AdmobBannerEvents ev;
    ev.onBannerAdLoaded = [&] { loaded = true; };
    view->addEvents({}, ev);
    view->loadAd({});
    ASSERT_TRUE(w.pumpUntil([&] { return loaded; }));
    EXPECT_TRUE(view->isVisible()) << "shown on load unless hidden";
    // The MAX banner was hidden above, so the single entry is the AdMob one and begin() can be
    // used without knowing its key.
    ASSERT_EQ(presenter->banners.size(), 1u);
    EXPECT_EQ(presenter->banners.begin()->second.size.y, 250.0f);
    view->hide();
    EXPECT_TRUE(presenter->banners.empty());
    // Shown again so that destroy() has a visible banner to remove; after hide() alone the last
    // check would prove nothing.
    view->show();
    view->destroy();
    EXPECT_TRUE(presenter->banners.empty());
}

TEST(AdServerTest, ReadsTheShippedHouseAdsAndNamesTheFaultyKey) {
    std::string error;
    auto shipped = AdServer::fromContent(KORVESSA_CONTENT_DIR, error);
    ASSERT_TRUE(shipped) << error;
    for (const std::string& format : AdServer::formatNames()) {
        AdServerReply r = shipped->handle("/v1/ads", R"({"network":"max","unit":"any","format":")" +
                                                         format + R"("})");
        // 200 carries an ad and 204 means there is none to give. Both are proper answers, so a
        // format without a house ad still passes.
        EXPECT_TRUE(r.status == 200 || r.status == 204) << format << ": " << r.body;
    }

    test::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "ads");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // fromContent() reads it.
    std::ofstream(folder.path() / "ads" / "house_ads.json")
        << R"({"creatives": [{"id": "a", "background": [1, "red", 0]}]})";
    EXPECT_FALSE(AdServer::fromContent(folder.path(), error));
    EXPECT_NE(error.find("house_ads.json: /creatives/0/background"), std::string::npos) << error;

    // The creatives are made valid first, which leaves the fill value in server.json as the fault
    // to be named.
    std::ofstream(folder.path() / "ads" / "house_ads.json") << R"({"creatives": []})";
    std::ofstream(folder.path() / "ads" / "server.json") << R"({"units": {"u1": {"fill": 2}}})";
    EXPECT_FALSE(AdServer::fromContent(folder.path(), error));
    EXPECT_NE(error.find("server.json: /units/u1/fill"), std::string::npos) << error;
}

// The clients going away (the game quitting) do not wait for an ad server that trickles.
TEST(AdServicesQuitTest, GoingAwayDuringALoadDoesNotWaitForTheServer) {
    // Counts how connections ended: `stayed` if trickle() returned true, `left` if it returned
    // false. The handler runs while the test goes on, hence the atomics.
    std::atomic<int> stayed{0}, left{0};
    test::RawServer server([&](int fd) {
        test::readHead(fd);
        (test::trickle(fd, "HTTP/1.1 200 OK\r\nX-Pad: " + std::string(200, 'a') + "\r\n\r\n", 20ms)
             ? stayed
             : left)++;
    });
    test::AdWorld w;
    AdServices::Options o;
    o.serverAddress = server.address();
    // Far longer than the test waits, so that a client that leaves early can't have done so
    // because of its timeout.
    o.timeout = 60s;
    auto services =
        AdServices::start(nullptr, o, std::make_shared<test::RecordingPresenter>(), w.queue);
    AdNetworks::max()->loadAd(MaxAdFormat::Rewarded, "rv");
    // The connection must exist before the clients go away. Otherwise the load might not have
    // begun, and there would be nothing to break off.
    while (server.accepted() == 0)
        std::this_thread::sleep_for(2ms);
    services.reset();
    // Waits at most 1000 times 10 ms, about 10 seconds, and stops as soon as the handler has
    // counted the connection either way.
    for (int i = 0; i < 1000 && stayed + left == 0; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(stayed, 0) << "the load stayed to the end of the answer";
}

} // namespace
} // namespace kv
