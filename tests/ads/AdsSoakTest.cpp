/*
 * Drives the ad manager through 10,000 random steps against an HTTP ad server on loopback, then
 * checks that reward payments match the videos the networks rewarded. Requests pass from the
 * manager through FaultyMax and FaultyAdmob to the service's own clients; answers return through
 * the same wrappers, which count callbacks, check the thread and disturb reward reports. Both
 * wrappers share one Faults object, while a VideoReports record follows a single video so that a
 * report can wait for its close. The wrappers are installed before the manager is activated and
 * taken out before the services they refer to are destroyed.
 */
#include "platform/services/AdTestKit.h"

#include "ads/Ads_Manager.h"
#include "ads/RemoteConfigurationSetting.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticFields.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/Application.h"
#include "platform/device/DeviceClock.h"
#include "platform/device/SystemInfo.h"
#include "platform/services/HttpServerThread.h"
#include "platform/services/ads/AdNetworks.h"
#include "platform/services/ads/AdServices.h"
#include "platform/services/ads/AdmobClient.h"
#include "platform/services/ads/MaxClient.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace kv {
namespace {

using namespace std::chrono_literals;

// What the networks handed the ad manager, as the manager saw it: every handler checks the
// thread it runs on, and reward reports are doubled, held back until after the close, or
// passed on as they are, at random.
struct Faults {
    std::mt19937 random{7};
    // Must be set before the first wrapped handler runs, because check() dereferences it without a
    // test.
    const MainThreadQueue* queue = nullptr;
    int offMainThread = 0;
    // Counts calls into the manager's handlers, not network events: a doubled reward adds two, a
    // held one adds one when it is released.
    int callbacks = 0;
    int videosWithAReward = 0; // shown videos the network reported a reward for, once or more
    int heldBack = 0;          // reports waiting for their video's close

    void check() {
        ++callbacks;
        if (!queue->isMainThread())
            ++offMainThread;
    }
    // An empty handler stays empty, so the network below can still tell that the manager gave
    // none. The returned lambda keeps a pointer to this object, which therefore has to outlive the
    // handlers it wraps.
    template <class... A> std::function<void(A...)> wrap(std::function<void(A...)> f) {
        if (!f)
            return f;
        return [this, f](A... a) {
            check();
            f(a...);
        };
    }
    // Gives a whole number from 0 to n - 1, so n must be at least 1; pick(3) yields 0, 1 or 2.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
};

// One shown video's reward reports: the first counts the video, a held-back one waits for
// the close.
struct VideoReports {
    bool reported = false;
    bool closed = false; // a report that comes after the close already is late
    // Empty while no report waits. Whoever runs it empties it first, so one close releases it
    // once.
    std::function<void()> heldBack;
};

// The video is counted when the network reports, before the report's fate is drawn, so the count
// does not depend on what the manager does with it. For example, three reports for one open video
// that draw 0, 1 and 2 reach the manager as two calls, one held call and one direct call: four in
// all, yet videosWithAReward rises by one and a single payment is expected.
void deliverReward(Faults& faults, VideoReports& video, const std::function<void()>& report) {
    if (!video.reported) {
        video.reported = true;
        ++faults.videosWithAReward;
    }
    switch (faults.pick(3)) {
    case 0: // twice
        report();
        report();
        break;
    case 1: // after the close
        // No further close will come to release a held report, so a late one is passed on at once
        // instead of being lost.
        if (video.closed) {
            report();
            break;
        }
        // Only one report waits per video. A second one replaces the first, so the counter rises
        // only when the slot was empty and the single release brings it back to 0.
        if (!video.heldBack)
            ++faults.heldBack;
        video.heldBack = [&faults, report] {
            --faults.heldBack;
            report();
        };
        break;
    default:
        report();
    }
}

class FaultyMax : public MaxNetwork {
public:
    FaultyMax(MaxNetwork& inner, Faults& faults) : inner_(inner), faults_(faults) {}
    void setHasUserConsent(bool c) override { inner_.setHasUserConsent(c); }
    bool hasUserConsent() const override { return inner_.hasUserConsent(); }
    void setSdkKey(std::string k) override { inner_.setSdkKey(std::move(k)); }
    void setInitializedHandler(CallbackReceiver r,
                               std::function<void(const MaxSdkConfiguration&)> h) override {
        inner_.setInitializedHandler(r, faults_.wrap(std::move(h)));
    }
    void initializeSdk() override { inner_.initializeSdk(); }
    bool isInitialized() const override { return inner_.isInitialized(); }
    void addEvents(MaxAdFormat f, CallbackReceiver r, MaxAdEvents e) override {
        // This starts empty, so a handler that is not copied across here never reaches the
        // network. A new event in MaxAdEvents needs its own line.
        MaxAdEvents w;
        w.onAdLoaded = faults_.wrap(std::move(e.onAdLoaded));
        w.onAdLoadFailed = faults_.wrap(std::move(e.onAdLoadFailed));
        w.onAdDisplayed = faults_.wrap(std::move(e.onAdDisplayed));
        w.onAdDisplayFailed = faults_.wrap(std::move(e.onAdDisplayFailed));
        w.onAdClicked = faults_.wrap(std::move(e.onAdClicked));
        w.onAdRevenuePaid = faults_.wrap(std::move(e.onAdRevenuePaid));
        auto hidden = faults_.wrap(std::move(e.onAdHidden));
        // Installed even when the manager gave no hidden handler, since the close is what frees a
        // held reward. The manager hears of the close first and gets the reward afterwards, which
        // is the late order under test. The exchange empties the slot before the call, so the
        // report cannot run twice.
        w.onAdHidden = [this, hidden](const std::string& u, const MaxAdInfo& i) {
            if (hidden)
                hidden(u, i);
            video_.closed = true;
            if (auto held = std::exchange(video_.heldBack, nullptr))
                held();
        };
        // The wrapper is set only when a reward handler exists. The arguments are copied into the
        // report because it may run long after this call has returned.
        if (auto reward = faults_.wrap(std::move(e.onAdReceivedReward)))
            w.onAdReceivedReward = [this, reward](const std::string& u, const MaxReward& rw,
                                                  const MaxAdInfo& i) {
                deliverReward(faults_, video_, [reward, u, rw, i] { reward(u, rw, i); });
            };
        inner_.addEvents(f, r, std::move(w));
    }
    void loadAd(MaxAdFormat f, const std::string& u) override { inner_.loadAd(f, u); }
    bool isAdReady(MaxAdFormat f, const std::string& u) const override {
        return inner_.isAdReady(f, u);
    }
    void showAd(MaxAdFormat f, const std::string& u) override {
        // Reset before the inner call, so that a report or close arriving during showAd already
        // lands in the new record.
        if (f == MaxAdFormat::Rewarded)
            video_ = {}; // a new video (the manager shows one at a time)
        inner_.showAd(f, u);
    }
    void createBanner(MaxAdFormat f, const std::string& u, MaxBannerPosition p) override {
        inner_.createBanner(f, u, p);
    }
    void setBannerExtraParameter(const std::string& u, const std::string& k,
                                 const std::string& v) override {
        inner_.setBannerExtraParameter(u, k, v);
    }
    void setBannerBackgroundColor(const std::string& u, Color c) override {
        inner_.setBannerBackgroundColor(u, c);
    }
    void setBannerWidth(const std::string& u, float w) override { inner_.setBannerWidth(u, w); }
    void showBanner(const std::string& u) override { inner_.showBanner(u); }
    void hideBanner(const std::string& u) override { inner_.hideBanner(u); }
    void updateBannerPosition(const std::string& u, MaxBannerPosition p) override {
        inner_.updateBannerPosition(u, p);
    }
    void destroyBanner(const std::string& u) override { inner_.destroyBanner(u); }
    bool isBannerShowing(const std::string& u) const override { return inner_.isBannerShowing(u); }

private:
    MaxNetwork& inner_;
    Faults& faults_;
    VideoReports video_;
};

class FaultyAdmobAd : public AdmobFullScreenAd {
public:
    FaultyAdmobAd(std::shared_ptr<AdmobFullScreenAd> inner, Faults& faults)
        : inner_(std::move(inner)), faults_(faults), video_(std::make_shared<VideoReports>()) {}
    AdmobFormat format() const override { return inner_->format(); }
    const std::string& adUnitId() const override { return inner_->adUnitId(); }
    bool canShowAd() const override { return inner_->canShowAd(); }
    void addEvents(CallbackReceiver r, AdmobFullScreenEvents e) override {
        auto closed = faults_.wrap(std::move(e.onAdFullScreenContentClosed));
        // The handlers share the record instead of pointing at this wrapper, so a close or reward
        // that arrives after the manager has dropped the ad still finds it.
        auto video = video_;
        // The events are changed in place here, unlike in FaultyMax, so one without a line below
        // would pass through unchecked. As there, the manager learns of the close before the held
        // reward is released.
        e.onAdFullScreenContentClosed = [closed, video] {
            if (closed)
                closed();
            video->closed = true;
            if (auto held = std::exchange(video->heldBack, nullptr))
                held();
        };
        e.onAdFullScreenContentOpened = faults_.wrap(std::move(e.onAdFullScreenContentOpened));
        e.onAdImpressionRecorded = faults_.wrap(std::move(e.onAdImpressionRecorded));
        e.onAdClicked = faults_.wrap(std::move(e.onAdClicked));
        e.onAdFullScreenContentFailed = faults_.wrap(std::move(e.onAdFullScreenContentFailed));
        e.onAdPaid = faults_.wrap(std::move(e.onAdPaid));
        inner_->addEvents(r, std::move(e));
    }
    void show() override { inner_->show(); }
    void show(std::function<void(const AdmobReward&)> earned) override {
        auto reward = faults_.wrap(std::move(earned));
        Faults* faults = &faults_;
        auto video = video_;
        inner_->show([faults, video, reward](const AdmobReward& r) {
            deliverReward(*faults, *video, [reward, r] { reward(r); });
        });
    }
    void destroy() override { inner_->destroy(); }

private:
    std::shared_ptr<AdmobFullScreenAd> inner_;
    Faults& faults_;
    std::shared_ptr<VideoReports> video_;
};

class FaultyAdmob : public AdmobNetwork {
public:
    FaultyAdmob(AdmobNetwork& inner, Faults& faults) : inner_(inner), faults_(faults) {}
    void initialize(CallbackReceiver r,
                    std::function<void(const AdmobInitializationStatus&)> done) override {
        inner_.initialize(r, faults_.wrap(std::move(done)));
    }
    void loadAd(AdmobFormat f, const std::string& u, const AdmobAdRequest& q, CallbackReceiver r,
                LoadDone done) override {
        // The ad itself has to be replaced by a wrapper, so the callback is checked by hand
        // instead of through wrap(). A failed load keeps its null ad and its error. The lambda
        // holds this object, which must live until the load is answered.
        inner_.loadAd(f, u, q, r,
                      [this, done](std::shared_ptr<AdmobFullScreenAd> ad,
                                   const std::optional<AdmobAdError>& e) {
                          faults_.check();
                          done(ad ? std::make_shared<FaultyAdmobAd>(ad, faults_) : nullptr, e);
                      });
    }
    // Banner views are handed on unwrapped, so their events are neither counted nor checked for
    // their thread.
    std::shared_ptr<AdmobBannerView> createBannerView(const std::string& u, AdmobAdSize s,
                                                      AdmobAdPosition p) override {
        return inner_.createBannerView(u, s, p);
    }
    ConsentInformation& consentInformation() override { return inner_.consentInformation(); }

private:
    AdmobNetwork& inner_;
    Faults& faults_;
};

// Asks for rewarded videos from a mission scene and pays into the test's store of rewards.
class SoakRequester : public Behaviour {
    KV_COMPONENT(SoakRequester, Behaviour)
};
KV_REGISTER(SoakRequester) {}

using RCS = RemoteConfigurationSetting;

TEST(AdsSoakTest, TenThousandRandomStepsPayEveryRewardedVideoOnceOnTheMainThread) {
    // Static state left by earlier tests in the same process would otherwise carry over into this
    // run.
    StaticFields::resetAll();
    CaptureLogSink::Scope log;
    MemoryStore store;
    Prefs::use(&store);
    Application::setInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    SystemInfo::setSystemMemorySize(4096);
    // With the clock fixed, time seen through DeviceClock moves only when a step advances it.
    DeviceClock::setFixed(DateTime::fromParts({2026, 12, 24, 10, 0, 0, 0}));

    test::AdWorld w;
    auto presenter = std::make_shared<test::RecordingPresenter>();

    // The ad server on loopback with tiny latencies and injected faults.
    AdServer::Settings ss;
    ss.defaults.latencyMs = 0;
    ss.defaults.fill = 0.8;
    ss.defaults.failRate = 0.1;
    // Copied after the defaults are filled in, so rewarded units keep the same latency, fill and
    // failure rate and differ only in the reward setting; the broken unit below works the same
    // way.
    AdUnitSettings rewarded = ss.defaults;
    rewarded.reward = "twice";
    ss.formats["rewarded"] = rewarded;
    AdUnitSettings broken = ss.defaults;
    broken.malformed = true;
    ss.units["am-open2"] = broken;
    auto server = std::make_shared<AdServer>(test::testCreatives(), ss);
    // The handler refers to the server, and this object is declared after it, so it is destroyed
    // first.
    HttpServerThread http(
        [&](const std::string& path, const std::string& body, int& status, std::string& reply) {
            AdServerReply r = server->handle(path, body);
            status = r.status;
            reply = r.body;
        });
    // Port 0 lets the system choose a free port, which is why the address is read only after the
    // start.
    ASSERT_TRUE(http.start("127.0.0.1", 0));
    AdServices::Options o;
    o.serverAddress = http.address();
    o.timeout = 300ms;
    auto services = AdServices::start(nullptr, o, presenter, w.queue);
    ASSERT_TRUE(services);

    Faults faults;
    faults.queue = w.queue.get();
    auto max = std::make_shared<FaultyMax>(services->max(), faults);
    auto admob = std::make_shared<FaultyAdmob>(services->admob(), faults);
    AdNetworks::use(max, admob);

    GameObject* so = w.world.createObject("RemoteSettings");
    // This object stays inactive for the whole test; the manager reads the flags through its
    // remoteSetting pointer.
    so->setActive(false);
    auto* settings = so->addComponent<RemoteConfigurationSetting>();
    for (bool RCS::*f : {&RCS::AdInter,
                         &RCS::AdmobIntertital,
                         &RCS::IsShowThirdIntertital,
                         &RCS::IsShowFourthIntertital,
                         &RCS::AdmobIntertitalFourth,
                         &RCS::InterMaxMissAdmob,
                         &RCS::InterAdmobMissMax,
                         &RCS::RewardedMaxMissAdmob,
                         &RCS::RewardedAdmobMissMax,
                         &RCS::AdAppopen,
                         &RCS::AdAppopen2,
                         &RCS::FirstAppOpen,
                         &RCS::InGameAppOpen,
                         &RCS::InGameAppOpen2,
                         &RCS::InterMaxCloseAppOpen,
                         &RCS::InterAdmobCloseAppOpen,
                         &RCS::AdBanner,
                         &RCS::AdMrec,
                         &RCS::AdmobMediumBanner,
                         &RCS::AdmobRewarded})
        settings->*f = true;

    GameObject* mo = w.world.createObject("Ads Manager");
    // Kept inactive until its settings and unit ids are filled in, so they are in place when it is
    // activated.
    mo->setActive(false);
    Ads_Manager* m = mo->addComponent<Ads_Manager>();
    m->remoteSetting = settings;
    m->MAX_ID = {"sdk",       "max-banner",   "max-banner2", "max-mrec",
                 "max-inter", "max-rewarded", "max-appopen"};
    m->ADMOB_ID = {"app",         "am-banner", "am-banner2", "am-mrec", "am-inter",
                   "am-rewarded", "am-open1",  "am-open2",   "am-open3"};
    mo->setActive(true);
    w.world.frame();
    m->setAdmobFormats(false, true, true, true, true);
    m->InitializeMaxlovin();
    ASSERT_TRUE(w.pumpUntil([&] { return m->isAdmobInitialized; }));

    // Rewards by request: the requester's "store".
    std::map<int, int> paid;
    int requests = 0;
    int paidOffMain = 0;
    GameObject* scene = w.world.createObject("Mission");
    scene->addComponent<SoakRequester>();

    std::size_t presented = 0;
    // Fixed seeds repeat the same draws on each run, but what a draw meets still depends on when
    // the server's answers arrive.
    std::mt19937 random(20261224);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int step = 0; step < 10000; ++step) {
        // Twelve equally likely draws: two ask for a video, about 1,667 times in 10,000 steps, and
        // 9 to 11 only let a frame pass.
        switch (pick(12)) {
        case 0:
        case 1: { // a rewarded video for the current scene's requester
            const int id = ++requests;
            Ref<SoakRequester> requester(scene->getComponent<SoakRequester>());
            RewardUserDelegate pay = [&paid, &paidOffMain, &w, id, requester] {
                if (!w.queue->isMainThread())
                    ++paidOffMain;
                ++paid[id]; // into the store, whether or not the requester is still there
            };
            if (pick(2))
                m->ShowRewardedVideo(pay);
            else
                m->ShowAdmobRewardedVideo(pay);
            break;
        }
        case 2:
            switch (pick(4)) {
            case 0:
                m->ThirdMenuAd();
                break;
            case 1:
                m->FourthMenuAd();
                break;
            case 2:
                m->ShowMediumBanner();
                break;
            default:
                m->HideMediumBanner();
            }
            break;
        case 3:
        case 4:
        case 5: // the player in front of the ad on screen
            // An ad is clicked, rewarded or closed with odds of 1 to 2 to 1, so on average a video
            // is offered two rewards before it closes. That exercises repeated reports for the
            // same video.
            if (presenter->showing) {
                auto& h = presenter->last();
                switch (pick(4)) {
                case 0:
                    if (h.clicked)
                        h.clicked();
                    break;
                case 1:
                case 2:
                    if (h.rewardEarned)
                        h.rewardEarned();
                    break;
                default:
                    presenter->close();
                }
            }
            break;
        case 6: // away and back
            w.world.setApplicationFocus(false);
            DeviceClock::advance(pick(20));
            w.world.setApplicationFocus(true);
            break;
        case 7: // the player leaves the mission: its requester is gone
            // The replacement is made in the same step, so a later request always finds a
            // requester in the scene. Payments still pending for the old one must arrive all the
            // same.
            w.world.destroy(*scene);
            scene = w.world.createObject("Mission");
            scene->addComponent<SoakRequester>();
            break;
        case 8:
            // Reached in one step out of 120, about 83 times in a run, and a third of those go
            // offline. The state then holds until another such draw changes it.
            if (pick(10) == 0)
                Application::setInternetReachability(
                    pick(3) ? NetworkReachability::ReachableViaLocalAreaNetwork
                            : NetworkReachability::NotReachable);
            break;
        default:
            break;
        }
        w.world.frame();
        // Compares the number of ads presented so far, so shown is reported once for a new ad and
        // not again on later frames.
        if (presenter->fullScreen.size() > presented) { // a new ad on screen
            presented = presenter->fullScreen.size();
            if (auto& shown = presenter->last().shown)
                shown();
        }
        // Gives answers from the server a chance to be posted; without such pauses the loop could
        // run far ahead of the network.
        if (step % 4 == 0)
            w.queue->waitForPosted(1ms);
    }

    // Let the last ad close and every answer arrive.
    Application::setInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // Closing an ad also releases its held report, so both conditions are needed: no ad on screen
    // and nothing waiting. Closing is repeated because another ad may follow.
    ASSERT_TRUE(w.pumpUntil([&] {
        if (presenter->showing)
            presenter->close();
        return !presenter->showing && faults.heldBack == 0;
    }));
    w.pumpFor(50ms);

    int total = 0;
    // The two checks work together. A doubled payment gives some request a count of 2, while a
    // lost one leaves the total short: 40 rewarded videos with 39 payments fail the comparison
    // below.
    for (const auto& [id, n] : paid) {
        EXPECT_LE(n, 1) << "request " << id << " was paid " << n << " times";
        total += n;
    }
    EXPECT_EQ(total, faults.videosWithAReward) << "every video the network rewarded pays once";
    // These lower bounds keep the test from passing on an idle run, where 0 payments would equal 0
    // videos.
    EXPECT_GT(faults.videosWithAReward, 10) << "the run should have shown videos";
    EXPECT_GT(faults.callbacks, 300);
    EXPECT_EQ(faults.offMainThread, 0);
    EXPECT_EQ(paidOffMain, 0);
    EXPECT_GT(requests, 1000);

    // The wrappers hold references into the services, so they are withdrawn first. The remaining
    // calls undo process-wide overrides, among them the pointer to the local store, before the
    // next test runs.
    AdNetworks::use(nullptr, nullptr);
    services.reset();
    Application::setInternetReachability(std::nullopt);
    SystemInfo::setSystemMemorySize(std::nullopt);
    DeviceClock::useSystemClock();
    Prefs::use(nullptr);
    StaticFields::resetAll();
}

} // namespace
} // namespace kv
