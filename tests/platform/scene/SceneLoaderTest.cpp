/*
 * Runs the scene loader on JSON files written to a content folder and checks what then stands in
 * the world, what is logged and when the change takes place. The fixture writes the scene list,
 * templates and scenes, then installs a loader for its world. A test asks for a scene, and the
 * change is completed either by finishPending or by running frames. One test also sends the loaded
 * objects back through SceneWriter and reads the result as a new scene. When a load fails, the
 * running scene stays and an error is logged.
 */
#include "platform/scene/ContentFolder.h"
#include "platform/scene/SceneTestTypes.h"

#include "platform/core/Assets.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneWriter.h"
#include "platform/scene/Templates.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace kv::test {
namespace {

// A scene can be asked for by position or by name: 1 and "Second" both lead to scenes/Second.json.
// The fixture does not write Menu's file, so each test can supply its own or leave it missing.
const char* kList = R"({"scenes": [
    {"position": 0, "name": "First", "file": "scenes/First.json"},
    {"position": 1, "name": "Second", "file": "scenes/Second.json"},
    {"position": 2, "name": "Menu", "file": "scenes/Menu.json"}]})";

// Crate has a child, so placing it shows that a whole tree is copied. Shell is only referred to
// from a field and never placed.
const char* kTemplates = R"({"templates": [
    {"name": "Crate", "children": [{"name": "Lid"}]},
    {"name": "Shell"}]})";

// Every field kind, with references forwards, backwards, by path and inside records.
const char* kEveryKind = R"json({"objects": [
  {"id": "a", "name": "Alpha", "tag": "Player", "layer": 3,
   "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
   "components": [{"type": "KitchenSink", "id": "sinkA", "enabled": false, "fields": {
      "count": 7, "speed": 2.5, "armed": true, "title": "Hello \"you\"",
      "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "tint": [0.5, 0.25, 1],
      "area": [0, 0, 10, 20], "stance": "Charge",
      "buddy": {"path": "Alpha/Beta"}, "peer": {"ref": "sinkB"},
      "crate": "Crate", "shell": "Shell", "sound": "Boom",
      "numbers": [3, 1, 2],
      "legs": [{"length": 1.5, "foot": {"ref": "b"}, "stance": "Guard"}, {"length": 2}],
      "onClick": {"target": {"ref": "b"}, "component": "KitchenSink", "operation": "Receive",
                  "argument": 42},
      "onHold": [{"target": {"ref": "a"}, "component": "KitchenSink", "operation": "Ping"},
                 {"target": {"ref": "b"}, "component": "GameObject", "operation": "SetActive",
                  "argument": false}]}}],
   "children": [
     {"id": "b", "name": "Beta", "active": true, "hidden": true,
      "components": [{"type": "KitchenSink", "id": "sinkB", "fields": {"peer": {"ref": "sinkA"}}}]}]},
  {"template": "Crate", "name": "Crate (1)", "transform": {"position": [5, 0, 0]}}]})json";

// Rotations are normalised when set, so numbers agree to float precision, not to the bit.
nlohmann::json rounded(const nlohmann::json& j) {
    // Five decimals are kept: 0.70710677 and 0.70710680 both become 0.70711. Integers, strings and
    // booleans pass through unchanged.
    if (j.is_number_float())
        return std::round(j.get<double>() * 1e5) / 1e5;
    nlohmann::json out = j;
    // Arrays and objects are handled alike. Values are replaced inside a copy, so keys and order
    // stay, and the recursion reaches numbers at any depth.
    if (j.is_structured())
        for (auto it = out.begin(); it != out.end(); ++it)
            *it = rounded(*it);
    return out;
}

class SceneLoaderTest : public ::testing::Test {
protected:
    // The scene list has to be there when the loader is installed. Scene and template files may
    // still be written or replaced afterwards; the tests do so, and the next load picks them up.
    void SetUp() override {
        content.write("scenes.json", kList);
        content.write("templates/Props.json", kTemplates);
        content.write("scenes/First.json", kEveryKind);
        content.write("scenes/Second.json", R"({"objects": [{"name": "Second Root"}]})");
        // Scene files refer to the asset by this name. The label differs in case, so a test can
        // tell the asset's content from its key.
        Assets::add("Boom", std::make_shared<SampleSound>(SampleSound{"boom"}));
        loader = &SceneLoader::install(world, content.path());
    }
    // Assets are not held by the fixture's world, so without this Boom would stay registered for
    // the next test.
    void TearDown() override { Assets::clear(); }

    // Yields each live tree once, by its root. Stored templates are left out, and so are objects
    // of an old scene that are waiting to be destroyed.
    std::vector<GameObject*> sceneRoots() const {
        std::vector<GameObject*> out;
        for (GameObject* o : world.objects())
            if (!o->isAsset() && !o->transform().parent() && !o->isDestroyPending())
                out.push_back(o);
        return out;
    }

    // Members are destroyed in reverse order, so the world goes before the folder whose path its
    // loader was given.
    ContentFolder content;
    World world;
    SceneLoader* loader = nullptr;
};

TEST_F(SceneLoaderTest, EveryFieldKindIsReadAndSurvivesAWriteAndReadAgain) {
    // load only begins the change. finishPending carries it through without a frame being run, so
    // the objects can be looked up straight away.
    loader->load(0);
    loader->finishPending();
    GameObject* alpha = Find::objectNamed("Alpha");
    ASSERT_NE(alpha, nullptr);
    auto* s = alpha->getComponent<KitchenSink>();
    GameObject* beta = &alpha->transform().child(0)->gameObject();
    EXPECT_EQ(alpha->tag(), "Player");
    EXPECT_EQ(alpha->layer(), 3);
    EXPECT_TRUE(Find::isHidden(*beta));
    EXPECT_FALSE(s->enabled());
    EXPECT_EQ(s->count, 7);
    EXPECT_FLOAT_EQ(s->speed, 2.5f);
    EXPECT_EQ(s->title, "Hello \"you\"");
    // The file gives three numbers; the fourth, alpha, becomes 1.
    EXPECT_EQ(s->tint, (Color{0.5f, 0.25f, 1.0f, 1.0f}));
    EXPECT_EQ(s->area, (Rect{0, 0, 10, 20}));
    EXPECT_EQ(s->stance, Stance::Charge);
    EXPECT_EQ(s->buddy.get(), beta);
    // sinkA names sinkB before sinkB has been read, and sinkB points back. References can thus be
    // settled only once both components exist.
    EXPECT_EQ(s->peer.get(), beta->getComponent<KitchenSink>());
    EXPECT_EQ(beta->getComponent<KitchenSink>()->peer.get(), s);
    // The field holds the stored template itself, not the copy placed in the scene as "Crate (1)".
    EXPECT_EQ(s->crate.get(), Templates::find("Crate"));
    EXPECT_TRUE(s->crate.get()->isAsset());
    EXPECT_EQ(s->shell.get(), Templates::find("Shell"));
    EXPECT_EQ(s->sound->label, "boom");
    EXPECT_EQ(s->numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(s->legs.size(), 2u);
    EXPECT_EQ(s->legs[0].foot.get(), beta);
    EXPECT_EQ(s->legs[0].stance, Stance::Guard);
    EXPECT_TRUE(s->onClick.invoke());
    EXPECT_EQ(beta->getComponent<KitchenSink>()->received, 42);
    // The first call is Ping on Alpha, which leaves 1 in received although the component is
    // disabled. The second passes false to SetActive on Beta.
    for (const PersistentCall& c : s->onHold)
        EXPECT_TRUE(c.invoke());
    EXPECT_EQ(s->received, 1);
    EXPECT_FALSE(beta->activeSelf());
    // Puts back the state the file gave, which the held call has just changed, before the scene is
    // written out.
    beta->setActive(true);
    EXPECT_NE(Find::objectNamed("Lid"), nullptr) << "the template's child is in the scene";

    // The live objects are written, read as another scene and written again. Comparing the two
    // writings also covers fields that have no assertion of their own above.
    nlohmann::json written = SceneWriter::write(sceneRoots());
    content.write("scenes/Second.json", written.dump(2));
    // Opened here so that the empty log speaks for the second load alone.
    CaptureLogSink::Scope log;
    loader->load(1);
    loader->finishPending();
    EXPECT_EQ(SceneManager::activeScene().name, "Second");
    // The streamed text is evaluated only when the check fails, so an empty log is never indexed.
    EXPECT_TRUE(log->lines().empty()) << log->lines()[0].text;
    EXPECT_EQ(rounded(SceneWriter::write(sceneRoots())), rounded(written));
}

// A placement's overrides change fields, flags and local placements of the copy's parts;
// "./" paths are read from the overridden part, plain paths and ids from the scene file.
TEST_F(SceneLoaderTest, OverridesChangeFieldsFlagsAndPlacementsOfTheCopysParts) {
    content.write("templates/Rig.json", R"({"templates": [
        {"name": "Rig", "components": [{"type": "KitchenSink"}],
         "children": [{"name": "Arm", "transform": {"position": [1, 0, 0], "scale": [2, 2, 2]},
                       "components": [{"type": "KitchenSink"}],
                       "children": [{"name": "Hand"}]},
                      {"name": "Panel", "active": false}]}]})");
    // Overrides find their part by its path below the placed root, and the empty path is that root
    // itself. A plain path such as "My Rig/Arm/Hand" starts from the name given at the placement,
    // not from the template's name.
    content.write("scenes/Second.json", R"({"objects": [
        {"name": "Target", "id": "t"},
        {"template": "Rig", "name": "My Rig", "transform": {"position": [10, 0, 0]},
         "overrides": [
           {"path": "Arm", "transform": {"position": [0, 5, 0]}, "component": "KitchenSink",
            "fields": {"buddy": {"path": "./Hand"}, "legs": [{"foot": {"path": "."}}], "count": 4}},
           {"path": "Panel", "active": true},
           {"path": "", "component": "KitchenSink",
            "fields": {"buddy": {"ref": "t"}, "legs": [{"foot": {"path": "My Rig/Arm/Hand"}}]}}]}]})");
    CaptureLogSink::Scope log;
    loader->load(1);
    loader->finishPending();
    ASSERT_TRUE(log->lines().empty()) << log->lines()[0].text;
    ASSERT_EQ(SceneManager::activeScene().name, "Second");
    GameObject* rig = Find::objectNamed("My Rig");
    GameObject* arm = Find::objectNamed("Arm");
    GameObject* hand = Find::objectNamed("Hand");
    ASSERT_TRUE(rig && arm && hand);
    // The override replaces the template's local position (1, 0, 0) and does not add to it: the
    // rig at (10, 0, 0) plus the new local (0, 5, 0) gives (10, 5, 0).
    EXPECT_EQ(arm->transform().position(), (Vector3{10, 5, 0}));
    EXPECT_EQ(arm->transform().localScale(), (Vector3{2, 2, 2})) << "what it does not name stays";
    EXPECT_TRUE(Find::objectNamed("Panel")->activeInHierarchy());
    auto* armSink = arm->getComponent<KitchenSink>();
    EXPECT_EQ(armSink->count, 4);
    EXPECT_EQ(armSink->buddy.get(), hand);
    ASSERT_EQ(armSink->legs.size(), 1u);
    // The path "." means the overridden part itself.
    EXPECT_EQ(armSink->legs[0].foot.get(), arm);
    auto* rigSink = rig->getComponent<KitchenSink>();
    EXPECT_EQ(rigSink->buddy.get(), Find::objectNamed("Target"));
    ASSERT_EQ(rigSink->legs.size(), 1u);
    EXPECT_EQ(rigSink->legs[0].foot.get(), hand);

    // A "./" path that leads nowhere names the part it was read from.
    content.write("scenes/Menu.json", R"({"objects": [{"template": "Rig", "overrides": [
        {"path": "Arm", "component": "KitchenSink", "fields": {"buddy": {"path": "./Foot"}}}]}]})");
    loader->load(2);
    loader->finishPending();
    // One bad reference in an override fails the whole load, and Second stays active.
    EXPECT_EQ(SceneManager::activeScene().name, "Second");
    // The message gives the file, then the way down to the bad value: first object, first
    // override, its field buddy.
    EXPECT_TRUE(log->contains("Scene 'Menu' could not be loaded: scenes/Menu.json: "
                              "/objects/0/overrides/0/fields/buddy/path: dangling reference: no "
                              "object at './Foot' below 'Arm'; the current scene goes on"));
}

TEST_F(SceneLoaderTest, ASceneChangeDestroysSceneObjectsAndKeepsTheSurvivors) {
    SceneManager::loadScene("First");
    world.frame();
    ASSERT_EQ(SceneManager::activeScene().buildIndex, 0);
    GameObject* survivor = GameObject::create("Survivor");
    GameObject* child = GameObject::create("Survivor child");
    child->transform().setParent(&survivor->transform());
    // Only the child is marked, yet its parent is expected to survive as well, so the mark has to
    // count for the tree above it.
    child->keepThroughSceneChanges();
    // A Ref tests false once its object is destroyed, so it can still be asked after the change,
    // when a raw pointer would dangle.
    Ref<GameObject> alpha = Find::objectNamed("Alpha");
    // Made by code and not read from the file, but it still ends with the scene that was active.
    Ref<GameObject> lateComer = GameObject::create("Made during the first scene");
    // The scene clock passes 0.4 during these frames, so the later check for less than 0.02 holds
    // only if the change started it again.
    world.runFrames(30);
    EXPECT_GT(Time::timeSinceLevelLoad(), 0.4f);

    SceneManager::loadScene(1);
    EXPECT_TRUE(alpha) << "an immediate load waits for the end of the frame";
    EXPECT_EQ(SceneManager::activeScene().name, "First");
    world.frame();
    EXPECT_FALSE(alpha);
    EXPECT_FALSE(lateComer);
    EXPECT_EQ(Find::objectNamed("Survivor"), survivor);
    EXPECT_EQ(Find::objectNamed("Survivor child"), child);
    EXPECT_NE(Find::objectNamed("Second Root"), nullptr);
    EXPECT_EQ(SceneManager::activeScene().buildIndex, 1);
    EXPECT_EQ(SceneManager::activeScene().name, "Second");
    EXPECT_LT(Time::timeSinceLevelLoad(), 0.02f);
    EXPECT_NE(Templates::find("Crate"), nullptr) << "templates outlive scenes";
}

TEST_F(SceneLoaderTest, TheSameImmediateChangeAskedTwiceInOneFrameHappensOnce) {
    SceneManager::loadScene("First");
    world.frame();
    content.write(
        "scenes/Second.json",
        R"({"objects": [{"name": "Second Root", "components": [{"type": "WakeProbe"}]}]})");
    // The list is static, so probes that woke earlier would otherwise be counted too.
    WakeProbe::order.clear();
    SceneManager::loadScene(1);
    SceneManager::loadScene("Second");
    // Runs past the frame of the change, so that a second change put off to a later frame would
    // show in the count.
    world.runFrames(3);
    EXPECT_EQ(SceneManager::activeScene().name, "Second");
    EXPECT_EQ(WakeProbe::order.size(), 1u) << "built once";

    // In different frames, or to different scenes, each request is its own change.
    SceneManager::loadScene(1);
    world.frame();
    // The frame in between has completed the first request, so this one is not taken for a repeat.
    SceneManager::loadScene(1);
    world.frame();
    // One entry from the first part and one for each later load. Loading the scene that is already
    // active builds it anew.
    EXPECT_EQ(WakeProbe::order.size(), 3u);
}

// Both scenes place the same template as a root: the new copy must outlive the old scene's.
// Ambient light is the scene's: one a scene's components switched on ends with it.
TEST_F(SceneLoaderTest, ASceneChangeBringsBackTheDefaultAmbientLight) {
    loader->load(1);
    loader->finishPending();
    // The light is a global setting and not part of an object, so destroying the old scene's
    // objects would not undo it. The scene change has to reset it.
    RenderSettings::setAmbientLight({0.0f, 0.6f, 0.6f, 1.0f}); // a night vision
    loader->load(0);
    loader->finishPending();
    EXPECT_EQ(RenderSettings::ambientLight(), RenderSettings::kDefaultAmbient);
}

TEST_F(SceneLoaderTest, ASceneChangeBetweenScenesPlacingTheSameTemplateKeepsTheNewCopy) {
    content.write("templates/Rig.json", R"({"templates": [{"name": "Rig", "children": [
        {"name": "Rig Part", "components": [{"type": "WakeProbe"}]}]}]})");
    // Both scenes get the same text, so names cannot tell the old copy from the new one. The Ref
    // taken after the first load can.
    for (const char* file : {"scenes/First.json", "scenes/Second.json"})
        content.write(file, R"({"objects": [{"name": "Anchor"}, {"template": "Rig"}]})");
    loader->load(0);
    loader->finishPending();
    Ref<GameObject> first = Find::objectNamed("Rig");
    ASSERT_TRUE(first);

    auto load = SceneManager::loadSceneAsync(1);
    // The sleep gives the background work real time, and the frame lets the world take up what is
    // ready. With at most 5000 rounds of a millisecond or more, a load that never ends fails the
    // test after some seconds instead of hanging it.
    for (int i = 0; i < 5000 && !load->isDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.frame();
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    world.frame();
    // The old copy must be gone although an object of the same name, from the same template, is
    // now in the scene.
    EXPECT_FALSE(first);
    GameObject* second = Find::objectNamed("Rig");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->activeInHierarchy());
    ASSERT_EQ(second->transform().childCount(), 1);
    EXPECT_EQ(second->transform().child(0)->gameObject().getComponent<WakeProbe>()->valueAtAwake, 0)
        << "the new copy woke";
    // Anchor and the new Rig. A higher number would mean leftovers of the old scene, a lower one
    // that a new root was lost with it.
    EXPECT_EQ(sceneRoots().size(), 2u);
}

TEST_F(SceneLoaderTest, ABackgroundLoadRisesToOneAndThenTheNewSceneIsActive) {
    std::string big = R"({"objects": [)";
    // The comma goes before each object but the first, because JSON allows none after the last.
    // The index becomes count, so every object has its own value.
    for (int i = 0; i < 3000; ++i)
        big += std::string(i ? "," : "") +
               R"({"name": "Crowd", "components": [{"type": "KitchenSink", "fields": {"count": )" +
               std::to_string(i) + "}}]}";
    content.write("scenes/Menu.json", big + "]}");
    loader->load(1);
    loader->finishPending();

    auto load = SceneManager::loadSceneAsync("Menu");
    ASSERT_NE(load, nullptr);
    // Begins with the progress before the first frame, so the rise is checked from the start.
    std::vector<float> seen{load->progress()};
    for (int frame = 0; frame < 5000 && !load->isDone(); ++frame) {
        // Until the load is done, the old scene has to remain the active one.
        EXPECT_EQ(SceneManager::activeScene().name, "Second");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.frame();
        seen.push_back(load->progress());
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    // Equal neighbours count as sorted: progress may stand still between frames but must not fall.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(SceneManager::activeScene().buildIndex, 2);
    // Second has no KitchenSink, so exactly 3000 means that the whole of Menu was built, once.
    EXPECT_EQ(Find::components<KitchenSink>().size(), 3000u);
    EXPECT_EQ(Find::objectNamed("Second Root"), nullptr);
}

// The label becomes part of the test's name, so it must be unique and made of letters and digits.
// The logged text is compared as the beginning of the message.
struct BadScene {
    const char* label;
    const char* file; // null: the file is missing
    const char* logged;
};

class BadSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadSceneTest, LeavesTheRunningSceneAloneWithOneError) {
    // A good scene is loaded first, so there is something that the failed load could damage.
    loader->load(1);
    loader->finishPending();
    Ref<GameObject> running = Find::objectNamed("Second Root");
    // Taken before the failing load, so objects that were built halfway and left behind would
    // raise the count.
    std::size_t objectsBefore = world.objectCount();
    if (GetParam().file)
        content.write("scenes/Menu.json", GetParam().file);
    CaptureLogSink::Scope log;
    auto load = SceneManager::loadSceneAsync(2);
    for (int i = 0; i < 5000 && !load->isDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.frame();
    }
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    // A failed load is done without reaching 1, so code that waits on progress alone would wait
    // for ever; isDone is the condition to wait on.
    EXPECT_LT(load->progress(), 1.0f);
    EXPECT_TRUE(running);
    EXPECT_EQ(world.objectCount(), objectsBefore);
    EXPECT_EQ(SceneManager::activeScene().name, "Second");
    auto lines = log->lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    // Only the beginning is compared, because the message for a missing file continues with a
    // reason in brackets that the table leaves open.
    EXPECT_THAT(lines[0].text, ::testing::StartsWith(GetParam().logged));
}

// Lines and columns count from 1, and the column is that of the last character read. In Malformed
// the third line is two spaces, a brace, "name", a space and "B", whose closing quote is column
// 13. In NumberOverflow 1e999 fills columns 37 to 41, so 41 is reported.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadSceneTest,
    ::testing::Values(
        BadScene{"Malformed", "{\"objects\": [\n  {\"name\": \"A\"},\n  {\"name\" \"B\"}\n]}",
                 "Scene 'Menu' could not be loaded: scenes/Menu.json: line 3, column 13: "
                 "malformed JSON: syntax error while parsing object separator - unexpected "
                 "string literal; expected ':'; the current scene goes on"},
        BadScene{"NumberOverflow", R"({"objects": [{"name": "A", "layer": 1e999}]})",
                 "Scene 'Menu' could not be loaded: scenes/Menu.json: line 1, column 41: "
                 "malformed JSON: number overflow parsing '1e999'; the current scene goes on"},
        BadScene{"Missing", nullptr,
                 "Scene 'Menu' could not be loaded: scenes/Menu.json: cannot read the file ("},
        BadScene{"UnknownComponent",
                 R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                 "Scene 'Menu' could not be loaded: scenes/Menu.json: "
                 "/objects/0/components/0/type: unknown component 'Nope'; the current scene "
                 "goes on"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SceneLoaderTest, AnUnknownPositionOrNameIsAnErrorAndChangesNothing) {
    CaptureLogSink::Scope log;
    auto load = SceneManager::loadSceneAsync(17);
    // A position outside the list is settled within the call, so no frame is needed before asking.
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    // The immediate form returns nothing to ask, so its failure shows only in the log.
    SceneManager::loadScene("Nowhere");
    world.frame();
    // No scene has been loaded in this test, and the index for that is -1.
    EXPECT_EQ(SceneManager::activeScene().buildIndex, -1);
    EXPECT_EQ(log->lines().size(), 2u);
}

// Works without the fixture because it needs its own scene list in place before the loader is
// installed.
TEST(SceneListTest, FileNamesMayNotLeaveTheContentFolder) {
    ContentFolder content;
    content.write("scenes.json", R"({"scenes": [
        {"position": 0, "name": "Up", "file": "../outside.json"},
        {"position": 1, "name": "Abs", "file": "/etc/passwd"}]})");
    World world;
    CaptureLogSink::Scope log;
    SceneLoader& loader = SceneLoader::install(world, content.path());
    for (int i = 0; i < 2; ++i) {
        // Neither file is written here. The messages below show that the name itself is refused,
        // with a different reason for a path that climbs out than for an absolute one.
        auto load = loader.load(i);
        loader.finishPending();
        EXPECT_TRUE(load->failed());
    }
    EXPECT_TRUE(log->contains("Scene 'Up' could not be loaded: ../outside.json: the file name "
                              "leaves the content folder; the current scene goes on"));
    EXPECT_TRUE(log->contains("Scene 'Abs' could not be loaded: /etc/passwd: the file name must "
                              "be relative to the content folder; the current scene goes on"));
}

} // namespace
} // namespace kv::test
