#include "OutsideServices.h"
#include "GameHost.h"

#include "platform/core/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ads/AdNetworks.h"
#include "platform/services/ads/AdOverlay.h"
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

    MaxNetwork& max = *AdNetworks::max();
    std::vector<std::string> events;
    MaxAdEvents e;
    e.onAdLoaded = [&](const std::string&, const MaxAdInfo&) { events.push_back("loaded"); };
    e.onAdDisplayed = [&](const std::string&, const MaxAdInfo&) { events.push_back("displayed"); };
    e.onAdHidden = [&](const std::string&, const MaxAdInfo&) { events.push_back("hidden"); };
    max.addEvents(MaxAdFormat::Interstitial, {}, e);
    MainThreadQueue& queue = host->services().queue();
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
    EXPECT_TRUE(host->services().overlay().isShowingFullScreen());

    auto load = host->scenes().load(std::string("Menu"));
    ASSERT_TRUE(load);
    ASSERT_TRUE(pumpUntil([&] { return load->isDone(); }));
    UiTestDriver driver(host->world());
    EXPECT_TRUE(driver.find("FullScreenAd", true)) << "the ad is still on screen";
    EXPECT_FALSE(driver.click("PlayButton")) << "the menu under the ad gets no touch";
    host->world().runSeconds(1.1);
    EXPECT_TRUE(driver.click("Close"));
    ASSERT_TRUE(pumpUntil([&] { return events.size() == 3; }));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "displayed", "hidden"}));
}

} // namespace
} // namespace kv
