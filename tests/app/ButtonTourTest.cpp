#include "LayoutCheck.h"
#include "SceneTour.h"

#include "game/MissionScenes.h"
#include "game/ProgressKeys.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/device/Application.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace kv {
void PrintTo(const SceneEntry& scene, std::ostream* out);
} // namespace kv

namespace kv::test {
namespace {

// Long enough for the slowest thing a press starts: the menu's five seconds before a mission.
constexpr double kAfterPress = 6.0;

bool isShown(const std::string& path) {
    GameObject* o = SceneTour::objectAt(path);
    if (!o || !o->activeInHierarchy())
        return false;
    const CanvasGroup* group = o->getComponent<CanvasGroup>();
    return !group || group->alpha() > 0.0f;
}

class ButtonTourTest : public ::testing::TestWithParam<SceneEntry> {};

// Every button of the scene, pressed through the event system in each of the scene's panels as
// a player would find it: the game logs no error, every panel opened has a way back (a button
// or the back key closes it), and a mission can be left for the menu.
TEST_P(ButtonTourTest, EveryButtonOfEveryPanelWorksAndEveryPanelHasAWayBack) {
    const SceneEntry scene = GetParam();
    SceneTour tour;
    Screen::setSize(1280, 720);
    World& world = tour.host().world();
    InputSystem& input = tour.host().input();
    CaptureLogSink& log = *tour.host().log();
    std::set<std::string> problems;
    bool leavesForMenu = false;

    // A player a few missions in, with something to spend; one who has rated the game unless
    // the panel is the rating popup, which the game takes away at once for them.
    bool rated = true;
    auto fresh = [&](const std::string& panel) {
        Prefs::deleteAll();
        if (rated)
            Prefs::setInt(keys::Popsupmenu, 1);
        Prefs::setInt(keys::LevelsCleared, 3);
        Prefs::setInt(keys::Money, 20000);
        Prefs::setInt(keys::Coins, 200);
        Prefs::setFloat(keys::Energy, 1.0f);
        Application::clearQuitRequest();
        if (!tour.load(scene.position) || (!panel.empty() && !tour.open(panel)))
            return false;
        world.runSeconds(0.3);
        return panel.empty() || isShown(panel);
    };
    auto errors = [&](const std::string& what) {
        for (const LogLine& line : log.lines())
            if (line.level == LogLevel::Error)
                problems.insert(scene.name + what + " logged the error \"" + line.text + "\"");
        log.clear();
    };

    std::vector<std::string> states{""};
    ASSERT_TRUE(fresh(""));
    errors(" when it opened");
    for (const std::string& panel : tour.panels())
        states.push_back(panel);

    for (const std::string& state : states) {
        const std::string in = state.empty() ? "" : " with " + state + " open";
        rated = true;
        if (!fresh(state))
            rated = false;
        if (!fresh(state) && !state.empty()) {
            errors(in + ", on opening,");
            continue; // the game takes it away again by itself
        }
        errors(in + ", on opening,");
        std::vector<std::string> buttons;
        for (GameObject* o : LayoutCheck::pressable())
            buttons.push_back(LayoutCheck::pathOf(*o));
        // A panel with nothing to press is a notice the game takes away itself (loading).
        GameObject* panel = state.empty() ? nullptr : SceneTour::objectAt(state);
        bool wayBack =
            !panel || std::none_of(buttons.begin(), buttons.end(), [&](const std::string& b) {
                GameObject* o = SceneTour::objectAt(b);
                return o && o->transform().isChildOf(panel->transform());
            });
        for (const std::string& button : buttons) {
            fresh(state);
            log.clear();
            GameObject* target = SceneTour::objectAt(button);
            ASSERT_NE(target, nullptr) << button;
            tour.press(*target);
            world.runSeconds(kAfterPress);
            errors(in + ": pressing " + button);
            const bool left = SceneManager::activeScene().buildIndex != scene.position;
            if (left && SceneManager::activeScene().name == "Menu")
                leavesForMenu = true;
            if (!wayBack && (left || !isShown(state)))
                wayBack = true;
        }
        if (!wayBack) {
            fresh(state);
            input.pressKey(KeyCode::Escape);
            world.frame();
            input.releaseKey(KeyCode::Escape);
            world.runSeconds(1.0);
            errors(in + ": the back key");
            wayBack = SceneManager::activeScene().buildIndex != scene.position || !isShown(state);
        }
        if (!wayBack)
            problems.insert(scene.name + in + ": no button and not the back key closes it");
    }
    if (MissionScenes::missionIndexOfScene(scene.position) >= 0 && !leavesForMenu)
        problems.insert(scene.name + ": no button leads back to the menu");

    std::string all;
    for (const std::string& p : problems)
        all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << all;
}

INSTANTIATE_TEST_SUITE_P(Scenes, ButtonTourTest, ::testing::ValuesIn(SceneTour::scenes()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace kv::test
