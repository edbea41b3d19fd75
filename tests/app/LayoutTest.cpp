#include "LayoutCheck.h"
#include "SceneTour.h"

#include "frontend/ui/FontAtlas.h"
#include "game/ProgressKeys.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

#include <set>

namespace kv {
void PrintTo(const SceneEntry& scene, std::ostream* out) {
    *out << scene.name;
}
} // namespace kv

namespace kv::test {
namespace {

struct ScreenSize {
    int width, height;
};
// A laptop, a desktop, a phone held sideways (20:9) and an old 4:3 screen.
constexpr ScreenSize kSizes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {1024, 768}};

std::string sizeName(ScreenSize s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

class LayoutTest : public ::testing::TestWithParam<SceneEntry> {};

// Every scene, with each of its panels opened in turn, at each screen size: nothing a player
// presses overlaps, is covered or sits off the screen, and every text fits and can be read.
TEST_P(LayoutTest, EveryPanelFitsTheScreenAtEverySize) {
    const SceneEntry scene = GetParam();
    SceneTour tour;
    auto font = FontAtlas::loadMetrics(std::filesystem::path(KORVESSA_SOURCE_DIR) /
                                       "content/fonts/DejaVuSans.ttf");
    ASSERT_TRUE(font);
    const LayoutCheck layout(*font);
    std::set<std::string> problems;
    // A new player (locks everywhere), then one far into the game, whose numbers are wide.
    for (const char* player : {"new player", "veteran"}) {
        Prefs::deleteAll();
        // Has seen the rate popup once; the popup is looked at as a panel of its own.
        Prefs::setInt(keys::Popsupmenu, 1);
        if (std::string(player) == "veteran") {
            Prefs::setInt(keys::Money, 9876543);
            Prefs::setInt(keys::Coins, 98765);
            Prefs::setInt(keys::TotalScore, 98765432);
            Prefs::setInt(keys::LevelsCleared, 39);
            Prefs::setInt(keys::Rank, 9);
        }
        for (ScreenSize size : kSizes) {
            Screen::setSize(size.width, size.height);
            auto note = [&](const std::string& state) {
                for (const std::string& p : layout.check())
                    problems.insert(sizeName(size) + " " + scene.name + " (" + player + ")" +
                                    state + ": " + p);
            };
            ASSERT_TRUE(tour.load(scene.position)) << scene.name;
            note("");
            for (const std::string& panel : tour.panels()) {
                ASSERT_TRUE(tour.load(scene.position)) << scene.name;
                ASSERT_TRUE(tour.open(panel)) << panel;
                tour.host().world().runSeconds(0.3);
                note(" with " + panel + " open");
            }
        }
    }
    std::string all;
    for (const std::string& p : problems)
        all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " layout problems:" << all;
    Screen::setSize(1280, 720);
}

INSTANTIATE_TEST_SUITE_P(Scenes, LayoutTest, ::testing::ValuesIn(SceneTour::scenes()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace kv::test
