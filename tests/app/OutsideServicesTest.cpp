/*
 * Two runs of a whole game host, each over its own temporary data folder. The first follows one
 * interstitial from load to close across a scene change; the second starts the game with
 * directories standing where its data files belong. Both advance by alternating a world frame with
 * a short wait on the main-thread queue, so that posted results can arrive between frames, and
 * both give up after 400 rounds instead of hanging.
 */
#include "OutsideServices.h"
#include "GameHost.h"

#include "platform/core/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ads/AdNetworks.h"
#include "platform/services/ads/AdOverlay.h"
#include "platform/services/config/HttpRemoteConfig.h"
#include "platform/services/config/RemoteConfigService.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/UiTestDriver.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// The game as it starts without any settings: both networks over the embedded ad server,
// shown by the overlay, which stays through a scene change and takes the player's touches.
TEST(OutsideServicesTest, AnInterstitialFromTheEmbeddedServerOutlivesASceneChange) {
    test::TempFolder data;
    HostOptions options;
    options.contentDir = KORVESSA_CONTENT_DIR;
    options.dataDir = data.path();
    options.logToStderr = false;
    std::string error;
    auto host = GameHost::create(options, error);
    ASSERT_TRUE(host) << error;
    ASSERT_TRUE(AdNetworks::max());
    ASSERT_TRUE(AdNetworks::admob());
    ASSERT_TRUE(RemoteConfigService::current());

    // Dereferenced only after the fatal assertion above has shown that the pointer is set.
    MaxNetwork& max = *AdNetworks::max();
    std::vector<std::string> events;
    MaxAdEvents e;
    e.onAdLoaded = [&](const std::string&, const MaxAdInfo&) { events.push_back("loaded"); };
    e.onAdDisplayed = [&](const std::string&, const MaxAdInfo&) { events.push_back("displayed"); };
    e.onAdHidden = [&](const std::string&, const MaxAdInfo&) { events.push_back("hidden"); };
    max.addEvents(MaxAdFormat::Interstitial, {}, e);
    MainThreadQueue& queue = host->services().queue();
    // Runs up to 400 rounds, each with a frame and a wait given 5 ms. The condition is asked once
    // more at the end, so one that comes true in the last round still counts.
    auto pumpUntil = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            host->world().frame();
            queue.waitForPosted(std::chrono::milliseconds(5));
        }
        return done();
    };
    max.loadAd(MaxAdFormat::Interstitial, "inter");
    ASSERT_TRUE(pumpUntil([&] { return max.isAdReady(MaxAdFormat::Interstitial, "inter"); }));
    max.showAd(MaxAdFormat::Interstitial, "inter");
    // No frame runs between the call and this check: the overlay must report the ad at once.
    EXPECT_TRUE(host->services().overlay().isShowingFullScreen());

    auto load = host->scenes().load(std::string("Menu"));
    ASSERT_TRUE(load);
    // The scene load completes within these frames while the ad is still up, which is the
    // situation the test is about.
    ASSERT_TRUE(pumpUntil([&] { return load->isDone(); }));
    UiTestDriver driver(host->world());
    EXPECT_TRUE(driver.find("FullScreenAd", true)) << "the ad is still on screen";
    EXPECT_FALSE(driver.click("PlayButton")) << "the menu under the ad gets no touch";
    host->world().runSeconds(1.1);
    EXPECT_TRUE(driver.click("Close"));
    // The wait is on the number of events alone; their order is compared separately below.
    ASSERT_TRUE(pumpUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "displayed", "hidden"}));
}

// Whatever stands where a data file should be, the game starts, names it, and goes on.
TEST(OutsideServicesTest, ADirectoryInPlaceOfEachDataFileIsNamedAndTheGameGoesOn) {
    test::TempFolder data;
    // The inner folder makes each directory non-empty, so a plain non-recursive remove could not
    // clear it.
    for (const char* name : {"services.json", "consent.json", "remote-config.json"})
        std::filesystem::create_directories(data.path() / name / "inside");
    HostOptions options;
    options.contentDir = KORVESSA_CONTENT_DIR;
    options.dataDir = data.path();
    options.logToStderr = false;
    options.captureLog = true;
    std::string error;
    auto host = GameHost::create(options, error);
    ASSERT_TRUE(host) << error;
    bool fetched = false;
    // Set before the fetch starts, so that its completion cannot be missed. Only the Default
    // origin sets the flag; a completion with another origin leaves it false and the loop runs
    // out.
    host->services().remoteConfig().setFetchCompleted(
        {}, [&](ConfigOrigin origin) { fetched = origin == ConfigOrigin::Default; });
    host->services().remoteConfig().fetchConfigs();
    for (int i = 0; i < 400 && !fetched; ++i) {
        host->world().frame();
        host->services().queue().waitForPosted(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(fetched);
    // The level, the full path and the reason must all stand in one log line, so an error about
    // one file cannot pass for an error about another.
    auto named = [&](const std::string& name) {
        for (const LogLine& l : host->log()->lines())
            if (l.level == LogLevel::Error &&
                l.text.find((data.path() / name).string()) != std::string::npos &&
                l.text.find("is a directory") != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(named("services.json"));
    EXPECT_TRUE(named("consent.json"));
    EXPECT_TRUE(named("remote-config.json"));
    // The two records the game writes are set aside, so they can be written again.
    EXPECT_TRUE(std::filesystem::is_regular_file(data.path() / "consent.json"));
    // `exists` is true for directories as well, so this also shows that the planted one no longer
    // stands at that path.
    EXPECT_FALSE(std::filesystem::exists(data.path() / "remote-config.json"));
}

} // namespace
} // namespace kv
