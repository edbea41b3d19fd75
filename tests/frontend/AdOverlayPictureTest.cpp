#include "GlTest.h"

#include "frontend/FrameRenderer.h"
#include "frontend/image/PngWriter.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/services/ads/AdOverlay.h"
#include "platform/ui/Screen.h"

#include <cstdlib>

namespace kv::test {
namespace {

constexpr int kW = GlTest::kWidth;
constexpr int kH = GlTest::kHeight;

// The overlay is drawn by the front end like any canvas: a full-screen ad covers the game,
// a banner is a strip of its creative's colour at its place.
class AdOverlayPictureTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        addMainCamera();
        creative.title = "Night raid";
        creative.text = "Switch to thermal vision and find the rocket teams.";
        creative.callToAction = "Play mission 5";
        creative.background = {0.0f, 0.0f, 0.6f, 1.0f};
        creative.accent = {1.0f, 0.5f, 0.0f, 1.0f};
    }
    Picture draw(const char* name) {
        world.frame();
        Picture p = renderFrame();
        // KORVESSA_PICTURES=folder keeps the pictures for a look.
        if (const char* folder = std::getenv("KORVESSA_PICTURES"))
            PngWriter::write(std::filesystem::path(folder) / name, kW, kH, p.rgba);
        return p;
    }

    World world;
    std::shared_ptr<AdOverlay> overlay = AdOverlay::install(world);
    AdCreative creative;
};

TEST_F(AdOverlayPictureTest, BannerAndFullScreenAdAreDrawnOverTheGame) {
    BannerView banner;
    banner.creative = creative;
    banner.anchor = BannerAnchor::BottomCenter;
    banner.size = {640, 80}; // layout units: a quarter of that on this small screen
    overlay->showBanner("b", banner);
    Picture p = draw("ad-banner.png");
    const std::uint8_t* strip = p.at(kW / 2 + 50, 6);
    EXPECT_GT(strip[2], 120);
    EXPECT_LT(strip[0] + strip[1], 30) << "the banner's blue at the bottom";
    const std::uint8_t* game = p.at(kW / 2, kH / 2);
    EXPECT_EQ(game[0] + game[1] + game[2], 0) << "the game shows above the banner";

    FullScreenAdView view;
    view.creative = creative;
    view.format = "rewarded";
    view.rewardSeconds = 5;
    ASSERT_TRUE(overlay->presentFullScreen(view, {}));
    p = draw("ad-rewarded.png");
    const std::uint8_t* corner = p.at(30, kH / 2);
    EXPECT_GT(corner[2], 120) << "the ad covers the screen";
}

} // namespace
} // namespace kv::test
