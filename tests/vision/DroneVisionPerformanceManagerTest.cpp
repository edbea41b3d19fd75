/*
 * Checks how the performance manager picks a quality tier, which vision modes that tier allows,
 * and when a poor frame rate lowers it. Detection reads static device values, which a guard puts
 * back. Modes have a cost and tiers a limit, and the two together decide the allowed list, the
 * refusal warning and the report. The adaptive tests replace the world's clock with one of fixed
 * frame length, so that the one-second windows and the five-second timer depend on the number of
 * frames and not on the speed of the machine.
 */
#include "VisionFixture.h"

#include "platform/device/Application.h"
#include "platform/device/SystemInfo.h"
#include "vision/DroneVisionPerformanceManager.h"
#include "vision/DroneVisionQualityTierExtensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace kv::test {
namespace {

using Tier = DroneVisionQualityTier;
using Mode = VisionMode;
using Perf = DroneVisionPerformanceManager;

// The device values the detection reads, put back after each test.
class DeviceGuard {
public:
    // The setters are static, so values left behind would carry over into later tests of the same
    // process. As a destructor this also runs when a failed ASSERT leaves the test early.
    ~DeviceGuard() {
        Application::setPlatform(RuntimePlatform::LinuxPlayer);
        SystemInfo::setDeviceModel(std::nullopt);
        SystemInfo::setSystemMemorySize(std::nullopt);
        SystemInfo::setGraphicsMemorySize(0);
    }
};

// One row of the detection table: the device values to set, with memory in megabytes, and the tier
// they should lead to.
struct DeviceCase {
    RuntimePlatform platform;
    const char* model;
    int systemMb;
    int graphicsMb;
    Tier expected;
};

TEST(DroneVisionTierDetection, FollowsPlatformModelAndMemory) {
    DeviceGuard guard;
    // Desktop is High even with 2000 MB. On Android both sizes count: with 8192 MB of system
    // memory, 4096 of graphics memory gives High and 3000 gives Medium, while 3900 of system
    // memory pulls the same 3000 down to Low. The iPhone rows share their memory sizes and differ
    // by model alone, and the platform Other gets Low even with 16000 MB.
    const DeviceCase cases[] = {
        {RuntimePlatform::LinuxPlayer, "PC", 2000, 0, Tier::High},
        {RuntimePlatform::WindowsEditor, "PC", 2000, 0, Tier::High},
        {RuntimePlatform::Android, "Pixel", 8192, 4096, Tier::High},
        {RuntimePlatform::Android, "Pixel", 8192, 3000, Tier::Medium},
        {RuntimePlatform::Android, "Pixel", 3900, 3000, Tier::Low},
        {RuntimePlatform::IPhonePlayer, "iPhone12,1", 4000, 2000, Tier::High},
        {RuntimePlatform::IPhonePlayer, "iPhone10,3", 4000, 2000, Tier::Medium},
        {RuntimePlatform::IPhonePlayer, "iPhone9,1", 4000, 2000, Tier::Low},
        {RuntimePlatform::WebGLPlayer, "Browser", 4000, 2000, Tier::Medium},
        {RuntimePlatform::Other, "Console", 16000, 8000, Tier::Low},
    };
    for (const DeviceCase& c : cases) {
        // Each pass sets all four values, so nothing from the row before leaks into the next.
        Application::setPlatform(c.platform);
        SystemInfo::setDeviceModel(std::string(c.model));
        SystemInfo::setSystemMemorySize(c.systemMb);
        SystemInfo::setGraphicsMemorySize(c.graphicsMb);
        EXPECT_EQ(Perf::DetectDeviceTier(), c.expected)
            << c.model << " " << c.systemMb << "/" << c.graphicsMb;
    }
}

class DroneVisionPerformanceTest : public ::testing::Test, public VisionFixture {
protected:
    void SetUp() override {
        perf = managerObject->addComponent<Perf>();
        // Keeps the device from deciding the tier, so that a test can choose it; the detection
        // test switches this on again.
        perf->autoDetectQuality = false;
    }
    // Frames of `seconds` each until `windows` one-second windows have completed.
    void runWindows(int windows, double frameSeconds) {
        world.setClock(std::make_unique<SimulatedClock>(1.0 / frameSeconds));
        // Rounding up makes sure a window is complete: frames of 0.05 s need 20 for a window, so
        // four windows take 80. The small deduction stops a quotient just above a whole number
        // from adding a frame.
        const int perWindow = static_cast<int>(std::ceil(1.0 / frameSeconds - 1e-6));
        for (int i = 0; i < windows * perWindow; ++i)
            world.frame();
    }
    DeviceGuard guard;
    Perf* perf = nullptr;
};

TEST_F(DroneVisionPerformanceTest, ModesAreAllowedUpToTheTierLimit) {
    start();
    // ThermalVision costs 10 and fits only under High, while None and Threshold fit under each of
    // the four tiers.
    for (Tier t : {Tier::UltraLow, Tier::Low, Tier::Medium, Tier::High}) {
        perf->currentTier = t;
        EXPECT_EQ(perf->IsEffectAllowed(Mode::ThermalVision), t == Tier::High);
        EXPECT_TRUE(perf->IsEffectAllowed(Mode::None));
        EXPECT_TRUE(perf->IsEffectAllowed(Mode::Threshold));
    }
    perf->currentTier = Tier::UltraLow;
    EXPECT_EQ(perf->GetAllowedModes(),
              (std::vector<Mode>{Mode::None, Mode::BrightContrastSaturation, Mode::Threshold}));
    EXPECT_EQ(perf->GetEffectCost(Mode::Neon), 8);
    // A mode outside the table costs 0, so it passes the limit of even the lowest tier.
    EXPECT_EQ(perf->GetEffectCost(static_cast<Mode>(42)), 0);
    EXPECT_TRUE(perf->IsEffectAllowed(static_cast<Mode>(42)));
    // NewPosterize fits under Medium's limit of 7 but not under the fallback of 5, which HSV still
    // meets. The display name falls back to the bare number.
    perf->currentTier = static_cast<Tier>(9);
    EXPECT_TRUE(perf->IsEffectAllowed(Mode::HSV)) << "an unknown tier has the limit 5";
    EXPECT_FALSE(perf->IsEffectAllowed(Mode::NewPosterize));
    EXPECT_EQ(DroneVisionQualityTierExtensions::GetDisplayName(static_cast<Tier>(9)), "9");
    EXPECT_EQ(DroneVisionQualityTierExtensions::GetComplexityRating(static_cast<Tier>(9)), 5);
}

TEST_F(DroneVisionPerformanceTest, ABlockedModeIsRefusedWithOneWarning) {
    start();
    perf->currentTier = Tier::Low;
    EXPECT_FALSE(perf->TryActivateMode(Mode::ThermalVision));
    EXPECT_TRUE(log->contains("[DroneVisionPerformance] Vision mode 'ThermalVision' is blocked on "
                              "current tier 'Low' (cost: 10, limit: 5). Use a lower-tier effect "
                              "or upgrade quality."));
    // True only means that the tier permits the mode. The caller still has to activate it on the
    // manager.
    EXPECT_TRUE(perf->TryActivateMode(Mode::PreFilters));
    EXPECT_EQ(manager->GetCurrentActiveMode(), Mode::None) << "it activates nothing";
}

TEST_F(DroneVisionPerformanceTest, TheReportListsAllowedAndBlockedModes) {
    // Forcing keeps the chosen tier through start(). The rate in the report is 0.0 because no
    // one-second window has finished, and the counts 6 and 3 cover the eight modes and None.
    perf->forceQualityTier = true;
    perf->currentTier = Tier::Medium;
    start();
    EXPECT_EQ(perf->GetPerformanceReport(), "=== Drone Vision Performance Report ===\n"
                                            "Quality Tier: Medium (cost limit: 7)\n"
                                            "Current FPS: 0.0\n"
                                            "Estimated Shader Cost: 8/10\n"
                                            "Adaptive Quality: Disabled\n"
                                            "\nAllowed Effects (6):\n"
                                            "  -> None\n"
                                            "  -> BrightContrastSaturation\n"
                                            "  -> HSV\n"
                                            "  -> NewPosterize\n"
                                            "  -> PreFilters\n"
                                            "  -> Threshold\n"
                                            "\nBlocked Effects (3):\n"
                                            "  - BluePrint\n"
                                            "  - Neon\n"
                                            "  - ThermalVision\n");
    manager->ActivateVisionMode(Mode::HSV);
    // No frame runs here, so the cost and the display text are refreshed within these calls. With
    // HSV on, the estimate rises from 8 to 13 and is not capped at the 10 that the report prints.
    perf->SetQualityTier(Tier::High);
    EXPECT_EQ(perf->estimatedShaderCost, 13);
    EXPECT_EQ(perf->currentTierDisplay, "High / Desktop");
    EXPECT_TRUE(log->contains("[DroneVisionPerformance] Quality tier manually set to: High / "
                              "Desktop"));
}

TEST_F(DroneVisionPerformanceTest, DetectionAtStartLogsTheDevice) {
    // Reverses the choice made in SetUp. The device values must be in place before start(), when
    // detection reads them.
    perf->autoDetectQuality = true;
    Application::setPlatform(RuntimePlatform::Android);
    SystemInfo::setDeviceModel(std::string("Pixel 7"));
    SystemInfo::setSystemMemorySize(8192);
    SystemInfo::setGraphicsMemorySize(3000);
    start();
    EXPECT_EQ(perf->currentTier, Tier::Medium);
    EXPECT_TRUE(log->contains("[DroneVisionPerformance] Auto-detected quality tier: Medium "
                              "(Device: Pixel 7, Memory: 8192MB, Graphics: 3000MB)"));
}

TEST_F(DroneVisionPerformanceTest, SustainedLowFrameRatesLowerTheTierOneStepAtATime) {
    perf->adaptiveQuality = true;
    perf->forceQualityTier = true;
    perf->currentTier = Tier::Low;
    start();
    // 20 frames per second is under the default threshold. Four windows add up to 4 s and change
    // nothing; the fifth reaches 5 s and takes the tier down by one step.
    runWindows(4, 0.05);
    EXPECT_EQ(perf->currentTier, Tier::Low) << "four low windows are not yet five seconds";
    EXPECT_NEAR(perf->currentFPS, 20.0f, 0.01f);
    runWindows(1, 0.05);
    EXPECT_EQ(perf->currentTier, Tier::UltraLow);
    EXPECT_TRUE(log->contains("[DroneVisionPerformance] Adaptive downgrade → Ultra Low (Battery "
                              "Saver) (FPS: 20.0)"));
    log->clear();
    // Ten more seconds would be enough for two further steps, but UltraLow is the lowest tier. The
    // log line of the manual setter must not appear either, as it would show the same tier being
    // set again.
    runWindows(10, 0.05);
    EXPECT_EQ(perf->currentTier, Tier::UltraLow);
    EXPECT_FALSE(log->contains("[DroneVisionPerformance] Quality tier manually set to: Ultra Low "
                               "(Battery Saver)"));
}

// Frame lengths of whole powers of two give exact rates: 8, 16, 32 frames per second.
TEST_F(DroneVisionPerformanceTest, ARateOnEitherEdgeOfTheMiddleBandResetsTheTimer) {
    perf->adaptiveQuality = true;
    perf->forceQualityTier = true;
    // The middle band now runs from 16 to 26. Four seconds at 8, one window at exactly 16 and four
    // more seconds at 8 leave the timer at 4; without the reset it would have passed 5 and lowered
    // the tier.
    perf->adaptiveFPSThreshold = 16.0f;
    start();
    runWindows(4, 1.0 / 8);
    runWindows(1, 1.0 / 16);
    runWindows(4, 1.0 / 8);
    EXPECT_EQ(perf->currentTier, Tier::High) << "exactly the threshold reset the timer";
    // The upper edge is the threshold plus 10, so 22 puts it at exactly 32. The window at 32
    // clears the 4 s carried over from above, and the low ones after it bring the timer to 4
    // again.
    perf->adaptiveFPSThreshold = 22.0f;
    runWindows(1, 1.0 / 32);
    runWindows(4, 1.0 / 8);
    EXPECT_EQ(perf->currentTier, Tier::High) << "exactly ten above the threshold reset it";
    // The fifth low window in a row completes 5 s, which shows that the timer was counting and the
    // tier did not stay High for some other reason.
    runWindows(1, 1.0 / 8);
    EXPECT_EQ(perf->currentTier, Tier::Medium);
}

} // namespace
} // namespace kv::test
