#include "LayoutCheck.h"
#include "PressEffects.h"
#include "SceneTour.h"

#include "game/MissionScenes.h"
#include "game/ProgressKeys.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/core/Random.h"
#include "platform/device/Application.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>

namespace kv {
void PrintTo(const SceneEntry& scene, std::ostream* out);
} // namespace kv

namespace kv::test {
namespace {

// Long enough for the slowest thing a press starts: the menu's five seconds before a mission.
constexpr double kAfterPress = 6.0;
// What a press does has begun by then: shown, written, played, or queued for later.
constexpr int kEffectFrames = 30;

bool isShown(const std::string& path) {
    GameObject* o = SceneTour::objectAt(path);
    if (!o || !o->activeInHierarchy())
        return false;
    const CanvasGroup* group = o->getComponent<CanvasGroup>();
    return !group || group->alpha() > 0.0f;
}

// Presses that change nothing by design, in the state the tour gives each scene.
struct Still {
    const char* button; // pattern of the path
    const char* why;
};
const Still kStill[] = {
    {".*/Hangar(\\w+)/Tab\\1", "the tab of the page shown"},
    {".*/LevelCarousel/Pages/Page0/Mission0", "the mission already chosen"},
    {".*/Weapons/Weapon0", "the weapon in hand"},
    {".*/LevelCarousel/Pages/Page0/Mission4",
     "a locked mission: its padlock shows, it has no click"},
    {".*/LevelPanel/PrevPage", "the first page of missions has none before it"},
    // Without the start-up scene there is no ad manager; the ads scenarios press them.
    {".*/RewardVideoButton", "asks the ad manager for a video"},
};
bool stillByDesign(const std::string& button) {
    return std::any_of(std::begin(kStill), std::end(kStill), [&](const Still& s) {
        return std::regex_match(button, std::regex(s.button));
    });
}

class ButtonTourTest : public ::testing::TestWithParam<SceneEntry> {};

// Every button of the scene, pressed through the event system in each of the scene's panels as
// a player would find it: each press changes something a player could notice, the game logs
// no error, every panel opened has a way back (a button or the back key closes it), and a
// mission can be left for the menu.
TEST_P(ButtonTourTest, EveryButtonOfEveryPanelWorksAndEveryPanelHasAWayBack) {
    const SceneEntry scene = GetParam();
    SceneTour tour;
    Screen::setSize(1280, 720);
    World& world = tour.host().world();
    InputSystem& input = tour.host().input();
    CaptureLogSink& log = *tour.host().log();
    PressEffects effects;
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
        Random::initState(1);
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
        // The same start left alone, twice: what differs between those two moves by itself.
        auto leftAlone = [&] {
            fresh(state);
            effects.begin(world);
            world.runFrames(kEffectFrames);
            return effects.observe(world);
        };
        const PressEffects::Observation alone = leftAlone();
        std::set<std::string> unsteady;
        for (const std::string& key : PressEffects::differences(alone, leftAlone()))
            unsteady.insert(key);
        log.clear();
        for (const std::string& button : buttons) {
            fresh(state);
            log.clear();
            GameObject* target = SceneTour::objectAt(button);
            ASSERT_NE(target, nullptr) << button;
            effects.begin(world);
            tour.press(*target);
            world.runFrames(kEffectFrames - 2);
            std::vector<std::string> changed =
                PressEffects::differences(alone, effects.observe(world));
            std::erase_if(changed, [&](const std::string& key) { return unsteady.count(key); });
            if (changed.empty() && !stillByDesign(button))
                problems.insert(scene.name + in + ": pressing " + button + " changes nothing");
            if (std::getenv("KV_TOUR_EFFECTS")) {
                std::string shown;
                for (std::size_t i = 0; i < changed.size() && i < 6; ++i)
                    shown += " [" + changed[i] + "]";
                std::printf("%s%s: %s ->%s\n", scene.name.c_str(), in.c_str(), button.c_str(),
                            shown.c_str());
            }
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
