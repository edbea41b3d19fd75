/*
 * Checks the ad overlay from the player's side: a view is handed to the overlay, frames run, and
 * the UI driver finds, reads and clicks the resulting objects by name. What the overlay reports
 * back arrives through handlers that append to one list, so both order and repetition show.
 */
#include "platform/ui/UiFixture.h"

#include "platform/core/GameObject.h"
#include "platform/services/ads/AdOverlay.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

class AdOverlayTest : public ::testing::Test, public test::UiWorld {
protected:
    std::shared_ptr<AdOverlay> overlay = AdOverlay::install(world);
    std::vector<std::string> events;

    // The four handlers go by position: shown, clicked, reward, closed. They capture the fixture,
    // so they may only run while the test is alive.
    FullScreenAdHandlers record() {
        return {[this] { events.push_back("shown"); }, [this] { events.push_back("clicked"); },
                [this] { events.push_back("reward"); }, [this] { events.push_back("closed"); }};
    }
    FullScreenAdView rewardedView() {
        FullScreenAdView v;
        v.creative.id = "c";
        v.creative.title = "Night raid";
        v.creative.callToAction = "Play";
        v.format = "rewarded";
        v.rewardSeconds = 5;
        return v;
    }
};

TEST_F(AdOverlayTest, ARewardedAdCountsDownInRealTimeThenPaysOnceAndCloses) {
    Button* game = button(canvas("Game"), "GameButton", {0, 0}, {1280, 720});
    ASSERT_TRUE(overlay->presentFullScreen(rewardedView(), record()));
    // The refused call brings handlers that write to the same list; the single "shown" in the
    // final comparison proves they never ran.
    EXPECT_FALSE(overlay->presentFullScreen(rewardedView(), record())) << "one at a time";
    world.frame();
    EXPECT_EQ(driver.text("Countdown"), "Reward in 5");
    EXPECT_EQ(driver.text("Title"), "Night raid");
    ASSERT_TRUE(driver.find("AdLabel"));
    EXPECT_FALSE(driver.find("Close", true)) << "no close before the end of the countdown";

    // The game clock is paused behind the ad; the countdown goes on.
    world.time().timeScale = 0.0f;
    EXPECT_FALSE(driver.click("GameButton")) << "the ad takes the touches";
    EXPECT_TRUE(driver.click("CallToAction"));
    // No game time passes at timeScale 0, so only unscaled time can finish the 5 second countdown;
    // 5.1 runs just past its end.
    world.runSeconds(5.1);
    EXPECT_EQ(driver.text("Countdown"), "Reward earned");
    // One more second gives a repeated payout the chance to show up as a second "reward".
    world.runSeconds(1.0);
    EXPECT_TRUE(driver.click("Close"));
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "clicked", "reward", "closed"}));
    EXPECT_FALSE(overlay->isShowingFullScreen());
    world.frame();
    EXPECT_FALSE(driver.find("FullScreenAd"));
    EXPECT_TRUE(driver.click("GameButton")) << "the game has its touches back";
    (void)game;
}

TEST_F(AdOverlayTest, BannersSitAtTheirPlacesAndTheConsentFormReturnsTheAnswer) {
    BannerView top;
    top.creative.title = "Hangar";
    top.anchor = BannerAnchor::TopCenter;
    top.size = {320, 50};
    overlay->showBanner("b", top);
    world.frame();
    // Screen y grows upwards, so a 50 high banner at the top of the 720 high screen is centred at
    // 720 - 25 = 695. At the bottom left, a 320 wide one is centred at (160, 25).
    auto centre = driver.screenCentre("Banner b");
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 640, 1);
    EXPECT_NEAR(centre->y, 720 - 25, 1);
    top.anchor = BannerAnchor::BottomLeft;
    overlay->showBanner("b", top); // moved, not doubled
    world.frame();
    centre = driver.screenCentre("Banner b");
    EXPECT_NEAR(centre->x, 160, 1);
    EXPECT_NEAR(centre->y, 25, 1);
    overlay->hideBanner("b");
    world.frame();
    EXPECT_FALSE(driver.find("Banner b"));

    // Starts empty so that a missing answer differs from a refusal: an empty optional does not
    // equal false.
    std::optional<bool> answer;
    ASSERT_TRUE(overlay->presentConsentForm({"Your privacy", "text"}, [&](bool a) { answer = a; }));
    EXPECT_TRUE(overlay->isShowingFullScreen());
    EXPECT_TRUE(driver.click("DoNotConsent"));
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(overlay->isShowingFullScreen());
}

TEST_F(AdOverlayTest, TheOverlayIsKeptThroughSceneChanges) {
    ASSERT_TRUE(overlay->presentFullScreen(rewardedView(), record()));
    // Only the scene the root belongs to is compared; no scene is loaded here.
    EXPECT_EQ(overlay->root()->scene(), kKeptScene);
}

} // namespace
} // namespace kv
