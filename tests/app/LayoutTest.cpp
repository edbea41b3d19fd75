#include "LayoutCheck.h"
#include "SceneTour.h"

#include "frontend/ui/FontAtlas.h"
#include "game/ProgressKeys.h"
#include "platform/scene/Find.h"
#include "platform/store/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

// Every counter (a number some component on its object writes) as wide as it gets in a long
// game: a plain number at six digits ("+500" a kill score), a time or a fraction keeping its
// shape with each digit at its widest.
void widenCounters() {
    for (Text* t : Find::components<Text>()) {
        const auto& parts = t->gameObject().components();
        const bool bound = std::any_of(parts.begin(), parts.end(), [&](const auto& c) {
            return c.get() != t && !c->type().isA(RectTransform::staticType());
        });
        const std::string& text = t->text();
        if (!bound)
            continue;
        if (text.empty() || text.find_first_of("0123456789") == std::string::npos ||
            std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); }))
            continue;
        const bool shaped = text.find_first_of(":/%") != std::string::npos;
        std::string wide;
        bool inNumber = false;
        for (char c : text) {
            if (std::isdigit(static_cast<unsigned char>(c))) {
                if (!inNumber && !shaped)
                    wide += "888888";
                else if (shaped)
                    wide += '8';
                inNumber = true;
            } else {
                wide += c;
                inNumber = false;
            }
        }
        t->setText(wide);
    }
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
                if (std::string(player) == "veteran")
                    widenCounters();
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
