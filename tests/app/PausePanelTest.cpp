#include "LayoutCheck.h"
#include "SceneTour.h"

#include "game/MissionScenes.h"
#include "mission/GameManager.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Find.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace kv {
void PrintTo(const SceneEntry& scene, std::ostream* out);
} // namespace kv

namespace kv::test {
namespace {

// Past the rig's start delay, so the HUD is live when the pause comes.
constexpr double kIntoPlay = 4.0;

std::vector<SceneEntry> missionScenes() {
    std::vector<SceneEntry> out;
    for (const SceneEntry& s : SceneTour::scenes())
        if (MissionScenes::missionIndexOfScene(s.position) >= 0)
            out.push_back(s);
    return out;
}

// The pressable control whose click calls `operation`, or null.
GameObject* controlCalling(const std::string& operation) {
    for (GameObject* o : LayoutCheck::pressable())
        if (Button* b = o->getComponent<Button>())
            for (const PersistentCall& call : b->persistentCalls())
                if (call.operation == operation)
                    return o;
    return nullptr;
}

class PausePanelTest : public ::testing::TestWithParam<SceneEntry> {};

// While a mission is paused only the pause panel takes presses: nothing of the HUD under it
// (weapons, FIRE, the vision panel's button), whether the pause came from the pause button or
// from the back key; and the HUD takes them again once the game resumes.
TEST_P(PausePanelTest, OnlyThePausePanelTakesPressesWhilePaused) {
    const SceneEntry scene = GetParam();
    SceneTour tour;
    Screen::setSize(1280, 720);
    InputSystem& input = tour.host().input();
    struct Way {
        const char* name;
        std::function<bool()> pause;
    };
    const Way ways[] = {
        {"the pause button",
         [&] {
             GameObject* button = controlCalling("gamepause");
             return button && tour.press(*button);
         }},
        {"the back key",
         [&] {
             input.pressKey(KeyCode::Escape);
             tour.host().world().frame();
             input.releaseKey(KeyCode::Escape);
             return true;
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Prefs::deleteAll();
        ASSERT_TRUE(tour.load(scene.position, kIntoPlay));
        std::vector<std::string> playing;
        for (GameObject* o : LayoutCheck::pressable())
            playing.push_back(LayoutCheck::pathOf(*o));
        ASSERT_TRUE(way.pause());
        tour.host().world().runSeconds(0.5);

        std::vector<GameManager*> managers = Find::components<GameManager>();
        ASSERT_EQ(managers.size(), 1u);
        Menu* pause = managers[0]->Pause_Menu.get();
        ASSERT_TRUE(pause && pause->gameObject().activeInHierarchy());
        for (GameObject* o : LayoutCheck::pressable())
            EXPECT_TRUE(o->transform().isChildOf(pause->transform()))
                << LayoutCheck::pathOf(*o) << " takes presses under the pause panel";

        GameObject* resume = controlCalling("Resume");
        ASSERT_NE(resume, nullptr);
        tour.press(*resume);
        tour.host().world().runSeconds(0.5);
        // The back key also closes a popup that was open in play.
        const std::vector<GameObject*> again = LayoutCheck::pressable();
        for (const std::string& path : playing) {
            GameObject* o = SceneTour::objectAt(path);
            if (o && o->activeInHierarchy()) {
                EXPECT_NE(std::find(again.begin(), again.end(), o), again.end())
                    << path << " takes no press after resuming";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Missions, PausePanelTest, ::testing::ValuesIn(missionScenes()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace kv::test
