/*
 * Plays the start of the game, from the splash through the loading screen to the menu, on scene
 * files that the fixture writes to a folder. A test opens a scene by its position, drives it with
 * a simulated clock and reads texts and fills back by object name. The handles of running loads
 * are static, and each kind of bar watches one of them, so they are emptied before and after every
 * test. Loading itself goes on in the background in real time, which the simulated clock does not
 * wait for.
 */
#include "platform/scene/ContentFolder.h"

#include "flow/LoadingBar.h"
#include "flow/LoadingGameName.h"
#include "flow/LoadingNumbers.h"
#include "flow/LoadingPercentage.h"
#include "flow/LoadingPercentage1.h"
#include "flow/LoadingPercentage2.h"
#include "flow/SplashScene.h"
#include "flow/TaptoContinue.h"
#include "game/MenuLoadHandle.h"
#include "mission/gamplaymanager.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/SimulatedClock.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace kv::test {
namespace {

// The position is the number that open() takes and that buildIndex reports.
const char* kList = R"({"scenes": [
    {"position": 0, "name": "Splash", "file": "scenes/Splash.json"},
    {"position": 1, "name": "Loading", "file": "scenes/Loading.json"},
    {"position": 2, "name": "Menu", "file": "scenes/Menu.json"}]})";

// Two bars: one on the hand-over's load, one on the menu's slot that nobody fills.
const char* kLoading = R"({"objects": [
  {"name": "Tap", "components": [{"type": "TaptoContinue"}]},
  {"name": "Bar", "components": [{"type": "Image", "fields": {"type": "Filled", "fillAmount": 0}},
     {"type": "LoadingPercentage1", "fields": {"_MyText": {"ref": "pct"}}}]},
  {"name": "Percent", "id": "pct", "components": [{"type": "Text", "fields": {"text": "--"}}]},
  {"name": "MenuBar", "components": [{"type": "Image", "fields": {"type": "Filled", "fillAmount": 0.5}},
     {"type": "LoadingPercentage", "fields": {"_MyText": {"ref": "menuPct"}}}]},
  {"name": "MenuPercent", "id": "menuPct", "components": [{"type": "Text", "fields": {"text": "--"}}]}]})";

// Owns the content folder and the world for one test. The folder is declared first, so it outlives
// the world that reads from it; `loader` only points at the one installed in the world.
class StartupFlowTest : public ::testing::Test {
protected:
    // Fifty simulated frames per second, so runSeconds() takes no real waiting.
    StartupFlowTest() : world(std::make_unique<SimulatedClock>(50.0)) {
        // Static handles survive from one test to the next; a leftover one would look like a load
        // already under way.
        TaptoContinue::async1.reset();
        gamplaymanager::async1.reset();
        content.write("scenes.json", kList);
        content.write(
            "scenes/Splash.json",
            R"({"objects": [{"name": "Splash", "components": [{"type": "SplashScene"}]}]})");
        content.write("scenes/Loading.json", kLoading);
        // Big enough that the background load spans several frames.
        std::string menu = R"({"objects": [)";
        // The comma goes in front of every item but the first, since JSON allows none after the
        // last.
        for (int i = 0; i < 2000; ++i)
            menu += std::string(i ? "," : "") + R"({"name": "Item"})";
        content.write("scenes/Menu.json", menu + "]}");
        loader = &SceneLoader::install(world, content.path());
    }
    ~StartupFlowTest() override {
        // The time scale is global too, so a test that ends while paused must not freeze the ones
        // after it.
        Time::setTimeScale(1.0f);
        TaptoContinue::async1.reset();
        gamplaymanager::async1.reset();
    }

    // load() leaves the change pending and finishPending() carries it out, so the scene is ready
    // when this returns.
    void open(int position) {
        loader->load(position);
        loader->finishPending();
    }
    // The object must exist in the open scene and have a Text; there is no check for either.
    static std::string textOf(const char* object) {
        return Find::objectNamed(object)->getComponent<Text>()->text();
    }

    ContentFolder content;
    World world;
    SceneLoader* loader = nullptr;
};

TEST_F(StartupFlowTest, TheSplashMovesOnThreeGameSecondsAfterItIsAskedAndNotWhilePaused) {
    open(0);
    world.runSeconds(5.0);
    EXPECT_EQ(SceneManager::activeScene().buildIndex, 0) << "nothing happens until asked";

    Find::components<SplashScene>().front()->LoadScene();
    // Frames go on at a time scale of zero, but game time stands still, so these five seconds do
    // not count towards the wait.
    Time::setTimeScale(0.0f);
    world.runSeconds(5.0);
    EXPECT_EQ(SceneManager::activeScene().buildIndex, 0) << "the wait is in game time";
    Time::setTimeScale(1.0f);
    // 2.9 s and then 3.1 s of game time lie on either side of the three-second mark.
    world.runSeconds(2.9);
    EXPECT_EQ(SceneManager::activeScene().buildIndex, 0);
    world.runSeconds(0.2);
    EXPECT_EQ(SceneManager::activeScene().buildIndex, 1);
    EXPECT_EQ(TaptoContinue::async1, nullptr) << "the splash replaces, it does not load behind";
}

TEST_F(StartupFlowTest, TapToContinueLoadsTheMenuBehindAndTheBarFollowsTheLoad) {
    open(1);
    // Just short of the five-second wait; the next run of 0.2 s passes it.
    world.runSeconds(4.9);
    EXPECT_EQ(TaptoContinue::async1, nullptr);
    // The scene's "--" is already gone: the bars write 0% even while there is no load to follow.
    EXPECT_EQ(textOf("Percent"), "0%");
    EXPECT_EQ(textOf("MenuPercent"), "0%");

    world.runSeconds(0.2);
    // A copy of the handle, so the load can still be asked about after the scene has changed.
    const std::shared_ptr<SceneLoad> load = TaptoContinue::async1;
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->position(), 2);

    float lastFill = 0.0f;
    for (int frame = 0; frame < 5000 && SceneManager::activeScene().buildIndex == 1; ++frame) {
        // Looked up again on every pass, because the loading scene's objects go away when the menu
        // takes over.
        const Image* bar = Find::objectNamed("Bar")->getComponent<Image>();
        EXPECT_EQ(textOf("Percent"), LoadingBar::percentText(bar->fillAmount()));
        // The bar may lag behind the load but must not run ahead of it.
        EXPECT_LE(bar->fillAmount(), load->progress());
        EXPECT_GE(bar->fillAmount(), lastFill);
        lastFill = bar->fillAmount();
        EXPECT_EQ(textOf("MenuPercent"), "0%") << "the menu's slot stays empty";
        // Without a load only the text is written; the fill stays at the 0.5 set in the scene.
        EXPECT_FLOAT_EQ(Find::objectNamed("MenuBar")->getComponent<Image>()->fillAmount(), 0.5f);
        // Simulated frames take almost no real time, so without this pause all 5000 could be over
        // before the background load is done.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.frame();
    }
    EXPECT_EQ(SceneManager::activeScene().name, "Menu");
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_EQ(TaptoContinue::async1, load) << "the handle outlives its scene";
    EXPECT_EQ(MenuLoadHandle::async2, nullptr);
}

// The loading screen as shipped: the bar fills with the five-second wait (an animation) until
// the load starts, by a tap or at the end of the wait, and from there follows the load.
TEST_F(StartupFlowTest, TheBarShowsTheWaitThenTheLoadAndNeverRunsBack) {
    content.write("animations/Wait.json", R"({"fill": [[0, 0], [5, 1]]})");
    // The clip has to be in the library before a scene that names it is opened; the 1 is the
    // number of clips found.
    ASSERT_EQ(AnimationLibrary::loadFolder(content.path() / "animations"), 1);
    // Replaces the scene written by the fixture. The file is read when open(1) runs, so the change
    // still counts.
    content.write("scenes/Loading.json", R"({"objects": [
  {"name": "Tap", "components": [{"type": "TaptoContinue"}]},
  {"name": "Bar", "id": "bar", "components": [
     {"type": "Image", "fields": {"type": "Filled", "fillAmount": 0}},
     {"type": "Animation", "fields": {"clip": "Wait"}},
     {"type": "LoadingPercentage1", "fields": {"_MyText": {"ref": "pct"}}}]},
  {"name": "Percent", "id": "pct", "components": [{"type": "Text", "fields": {"text": "--"}},
     {"type": "LoadingNumbers", "fields": {"loadingImg": {"ref": "bar"}, "loadingText": {"ref": "pct"}}}]}]})");
    const struct {
        const char* what;
        double tapAt; // seconds after the screen opens; past the wait: no tap
        float fillBeforeTheLoad;
    } cases[] = {{"a tap halfway", 2.5, 0.5f}, {"no tap", 9.0, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The handle of the first case would otherwise still be set, and the second would take it
        // for its own load.
        TaptoContinue::async1.reset();
        open(1);
        const Image* bar = Find::objectNamed("Bar")->getComponent<Image>();
        // Both cases stop at 2.5 s, where a five-second fill stands at 0.5.
        world.runSeconds(std::min(c.tapAt, 2.5));
        EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.03f) << "the wait fills the bar";
        // The mirror writes at the fixed steps: a step behind the fill at most.
        EXPECT_NEAR(std::stof(textOf("Percent")), bar->fillAmount() * 100.0f, 1.5f);
        if (c.tapAt < TaptoContinue::kWaitSeconds)
            Find::components<TaptoContinue>().front()->LoadMenu();
        else
            while (!TaptoContinue::async1)
                world.frame();
        // The load starts from wherever the wait had brought the bar: half full after the tap,
        // full without one.
        EXPECT_NEAR(bar->fillAmount(), c.fillBeforeTheLoad, 0.03f);
        float lastFill = bar->fillAmount();
        // No waiting between frames: the first ones come before the load has read anything.
        for (int frame = 0; frame < 100000; ++frame) {
            world.frame();
            // Leaves before `bar` is read again, since it points into the scene that has just been
            // replaced.
            if (SceneManager::activeScene().buildIndex != 1)
                break;
            // Without a tap the bar is already full when the load stands near zero, so copying the
            // progress straight into the fill would pull it back.
            EXPECT_GE(bar->fillAmount(), lastFill) << "the bar runs back at frame " << frame;
            EXPECT_EQ(textOf("Percent"), LoadingBar::percentText(bar->fillAmount()));
            lastFill = bar->fillAmount();
        }
        EXPECT_EQ(SceneManager::activeScene().name, "Menu");
    }
}

TEST_F(StartupFlowTest, ATapAndTheTimerStartOneLoadBetweenThem) {
    open(1);
    world.runFrames(1);
    TaptoContinue* tap = Find::components<TaptoContinue>().front();
    tap->LoadMenu();
    // Holding the first handle keeps it alive, so a second load could not turn up at the same
    // address and pass for it.
    const std::shared_ptr<SceneLoad> first = TaptoContinue::async1;
    ASSERT_NE(first, nullptr);
    tap->LoadMenu();
    EXPECT_EQ(TaptoContinue::async1, first);
}

// A bar kept through scene changes, so it can be read after its load has finished.
template <class Bar> Text* keptBar(const std::string& name) {
    GameObject* bar = GameObject::create(name);
    bar->addComponent<Image>()->setFillAmount(0.0f);
    GameObject* label = GameObject::create(name + " Text");
    Text* text = label->addComponent<Text>();
    bar->addComponent<Bar>()->_MyText = text;
    // Both objects are kept, because the bar writes through its pointer to the label and must not
    // outlive it.
    bar->keepThroughSceneChanges();
    label->keepThroughSceneChanges();
    return text;
}

TEST_F(StartupFlowTest, EachBarFollowsOnlyItsOwnLoad) {
    for (const bool fromMission : {false, true}) {
        SCOPED_TRACE(fromMission ? "mission load" : "tap-to-continue load");
        TaptoContinue::async1.reset();
        gamplaymanager::async1.reset();
        open(1);
        // The kept bars are made after open(1), and each watches a different handle: the menu's,
        // the tap's and the mission's.
        Text* menu = keptBar<LoadingPercentage>("Menu bar");
        Text* tap = keptBar<LoadingPercentage1>("Tap bar");
        Text* mission = keptBar<LoadingPercentage2>("Mission bar");
        world.runFrames(1);
        // The mission's handle is set by hand, so no mission has to run; the other case goes
        // through the real tap.
        if (fromMission)
            gamplaymanager::async1 = SceneManager::loadSceneAsync(2);
        else
            Find::components<TaptoContinue>().front()->LoadMenu();
        const std::shared_ptr<SceneLoad> load =
            fromMission ? gamplaymanager::async1 : TaptoContinue::async1;
        ASSERT_NE(load, nullptr);
        for (int frame = 0; frame < 5000 && !load->isDone(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world.frame();
        }
        // One more frame, so the bars can show a load that finished during the last one.
        world.runFrames(1);
        EXPECT_EQ(SceneManager::activeScene().name, "Menu");
        EXPECT_EQ(menu->text(), "0%");
        EXPECT_EQ(tap->text(), fromMission ? "0%" : "100%");
        EXPECT_EQ(mission->text(), fromMission ? "100%" : "0%");
        const Image* followed =
            Find::objectNamed(fromMission ? "Mission bar" : "Tap bar")->getComponent<Image>();
        EXPECT_FLOAT_EQ(followed->fillAmount(), 1.0f);
        // These objects survive scene changes, so they are removed by hand; otherwise the second
        // round would find the old ones under the same names.
        for (const char* name : {"Menu bar", "Tap bar", "Mission bar"}) {
            world.destroy(*Find::objectNamed(name));
            world.destroy(*Find::objectNamed(std::string(name) + " Text"));
        }
        // Lets the removal take effect before the next round creates the same names.
        world.runFrames(1);
    }
}

TEST(LoadingTextTest, PercentagesAreWholeNumbersRoundedDown) {
    // 0.29f is slightly less than 0.29. Multiplied by 100 in double precision it gives 28.9999992,
    // which would be cut to 28; in single precision the product rounds to 29.
    const struct {
        float fraction;
        const char* text;
    } cases[] = {{0.0f, "0%"},  {0.005f, "0%"},  {0.29f, "29%"},
                 {0.9f, "90%"}, {0.999f, "99%"}, {1.0f, "100%"}};
    for (const auto& c : cases)
        EXPECT_EQ(LoadingBar::percentText(c.fraction), c.text) << c.fraction;
}

TEST(LoadingTextTest, TheTitleAndTheFillMirrorWriteTheirTexts) {
    World world(std::make_unique<SimulatedClock>(50.0));
    GameObject* title = GameObject::create("Title");
    title->addComponent<Text>();
    title->addComponent<LoadingGameName>();

    GameObject* fill = GameObject::create("Fill");
    auto* img = fill->addComponent<Image>();
    img->setFillAmount(0.37f);
    GameObject* label = GameObject::create("Label");
    auto* text = label->addComponent<Text>();
    text->setText("start");
    // Added without its two references, so the first frames show that it leaves the label alone.
    auto* numbers = GameObject::create("Numbers")->addComponent<LoadingNumbers>();
    world.runFrames(2);
    EXPECT_EQ(title->getComponent<Text>()->text(), "KORVESSA");
    EXPECT_EQ(text->text(), "start") << "skips while a reference is missing";

    numbers->loadingImg = img;
    numbers->loadingText = text;
    world.runFrames(1);
    EXPECT_EQ(text->text(), "37%");
    // A second value shows that the text follows the fill and is not written just once.
    img->setFillAmount(0.8f);
    world.runFrames(1);
    EXPECT_EQ(text->text(), "80%");
}

} // namespace
} // namespace kv::test
