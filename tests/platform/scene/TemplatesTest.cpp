/*
 * Checks that a copy of a template gets its own values and references before its components wake,
 * and that the template stays as it was. The tests write small JSON files into a ContentFolder,
 * then take one of two ways: they run the content check and compare the exact problem texts, or
 * they install a SceneLoader on a World and inspect the objects it and Templates produce. Objects
 * are created and found through static calls, so a test declares its World before it makes any.
 */
#include "platform/scene/ContentFolder.h"
#include "platform/scene/SceneTestTypes.h"

#include "ContentCheck.h"

#include "platform/core/World.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Templates.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// A template whose fields point inside itself and outside (at another template).
const char* kTemplates = R"({"templates": [
  {"name": "Turret", "id": "turret", "active": true,
   "components": [{"type": "WakeProbe", "fields": {"value": 5, "part": {"path": "Turret/Barrel"}}},
                  {"type": "KitchenSink", "id": "sink", "fields": {
                     "count": 3, "buddy": {"ref": "barrel"}, "peer": {"ref": "sink"},
                     "crate": "Shell", "numbers": [1, 2],
                     "legs": [{"foot": {"ref": "turret"}}],
                     "onClick": {"target": {"ref": "barrel"}, "component": "WakeProbe",
                                 "operation": "nothing-here"}}}],
   "children": [{"name": "Barrel", "id": "barrel",
                 "components": [{"type": "WakeProbe", "fields": {"value": 9, "part": {"ref": "turret"}}}]}]},
  {"name": "Shell"}]})";

TEST(TemplatesTest, TheContentCheckCatchesTheUnknownOperationOfTheFixture) {
    // Guards the fixture below: its one mistake is the binding.
    ContentFolder content;
    content.write("templates/T.json", kTemplates);
    World world;
    ContentProblems problems;
    TemplateLibrary library(content.path());
    // The one problem is expected and is read from `problems`, so it need not appear in the log
    // too.
    library.setLogProblems(false);
    library.loadAll(problems);
    ASSERT_EQ(problems.size(), 1u);
    // Indices in the path count from zero: components/1 is the KitchenSink, which follows the
    // WakeProbe.
    EXPECT_EQ(problems[0].text(), "templates/T.json: /templates/0/components/1/fields/onClick/"
                                  "operation: unknown operation 'nothing-here' of WakeProbe");
}

TEST(TemplatesTest, ACopyHasTheValuesAndItsOwnReferencesBeforeItWakes) {
    ContentFolder content;
    std::string fixed = kTemplates;
    // 12 is the length of "nothing-here". Poke is registered on WakeProbe, which the target Barrel
    // has, so the binding becomes valid.
    fixed.replace(fixed.find("nothing-here"), 12, "Poke");
    content.write("templates/T.json", fixed);
    content.write("scenes.json", R"({"scenes": []})");
    World world;
    SceneLoader::install(world, content.path());
    GameObject* turret = Templates::find("Turret");
    ASSERT_NE(turret, nullptr);
    EXPECT_TRUE(turret->isAsset());
    EXPECT_FALSE(turret->getComponent<WakeProbe>()->isAwake()) << "templates get no calls";

    GameObject* parent = GameObject::create("Base");
    parent->transform().setPosition({10, 0, 0});
    // The list is static and may hold wakes from earlier tests; cleared here, it records just
    // those of the copy.
    WakeProbe::order.clear();
    // Base stands at x = 10 to show that the given position is a world position: taken relative to
    // the parent, 1 would put the copy at x = 11.
    GameObject* copy = Templates::instantiate(*turret, {1, 2, 3}, Quaternion::euler(0, 90, 0),
                                              &parent->transform());
    GameObject* barrel = &copy->transform().child(0)->gameObject();
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_NEAR(copy->transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(copy->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FALSE(copy->isAsset());
    // The parent wakes before its child.
    EXPECT_EQ(WakeProbe::order, (std::vector<std::string>{"Turret", "Barrel"}));

    auto* probe = copy->getComponent<WakeProbe>();
    EXPECT_EQ(probe->valueAtAwake, 5);
    // Both pointers were taken inside awake(), so they show that the references led to the copy's
    // own objects by then: downwards through a path, upwards through an id.
    EXPECT_EQ(probe->partAtAwake, barrel);
    EXPECT_EQ(barrel->getComponent<WakeProbe>()->partAtAwake, copy);
    auto* sink = copy->getComponent<KitchenSink>();
    EXPECT_EQ(sink->count, 3);
    EXPECT_EQ(sink->buddy.get(), barrel);
    EXPECT_EQ(sink->peer.get(), sink);
    EXPECT_EQ(sink->legs[0].foot.get(), copy);
    EXPECT_EQ(sink->crate.get(), Templates::find("Shell")) << "outside references stay";
    EXPECT_EQ(sink->onClick.target.get(), barrel);

    GameObject* second = Templates::instantiate(*turret);
    // Both copies began with [1, 2]. Adding to the first must leave the second at two numbers,
    // which a shared list would not.
    sink->numbers.push_back(3);
    EXPECT_EQ(second->getComponent<KitchenSink>()->numbers.size(), 2u);
    EXPECT_EQ(turret->getComponent<KitchenSink>()->buddy.get(),
              &turret->transform().child(0)->gameObject())
        << "the template keeps its own references";
    // Each copy brings two probes, on Turret and on Barrel, which makes 4. The template's own pair
    // would raise the count to 6.
    EXPECT_EQ(Find::components<WakeProbe>(true).size(), 4u) << "two copies, template not found";
}

TEST(TemplatesTest, AnInactiveTemplateGivesAnInactiveCopyThatWakesOnActivation) {
    World world;
    // No content folder or loader is involved here: the template is an asset object built by hand.
    GameObject* t = GameObject::createAsset("Sleeper");
    t->setActive(false);
    t->addComponent<WakeProbe>()->value = 4;
    EXPECT_EQ(Templates::find("Sleeper"), t) << "asset roots made in code are found by name";
    // The copy takes over the inactive flag, which holds back awake() until setActive(true). The
    // probe then reads 4, the value set on the template, in place of its initial -1.
    GameObject* copy = Templates::instantiate(*t, {}, Quaternion::identity());
    auto* probe = copy->getComponent<WakeProbe>();
    EXPECT_FALSE(probe->isAwake());
    copy->setActive(true);
    EXPECT_EQ(probe->valueAtAwake, 4);
}

// A row placed twice: each copy renames its button, so a field elsewhere in the scene can name
// either by path; the override paths keep naming the template's objects.
const char* kRowTemplate = R"({"templates": [{"name": "Row", "children": [
    {"name": "Buy", "components": [{"type": "KitchenSink", "fields": {"count": 1}}]},
    {"name": "Label"}]}]})";
// List stands first but names objects inside the rows after it, so its paths can be resolved only
// once the rows are built and renamed.
const char* kRows = R"({"objects": [
  {"name": "List", "components": [{"type": "KitchenSink", "fields": {
     "buddy": {"path": "Row A/Buy A"}, "peer": {"path": "Row B/Buy B"}}}]},
  {"template": "Row", "name": "Row A", "overrides": [
     {"path": "Buy", "name": "Buy A"},
     {"path": "Buy", "component": "KitchenSink", "fields": {"count": 2}},
     {"path": "Label", "active": false}]},
  {"template": "Row", "name": "Row B", "overrides": [{"path": "Buy", "name": "Buy B"}]}]})";

TEST(TemplatesTest, OverridesRenameObjectsOfACopyThatTheFileThenNamesByPath) {
    ContentFolder content;
    content.write("templates/Rows.json", kRowTemplate);
    content.write("scenes.json",
                  R"({"scenes": [{"position": 0, "name": "Rows", "file": "scenes/Rows.json"}]})");
    content.write("scenes/Rows.json", kRows);
    // The clean result matters for the end of the test: it shows that the two problems found there
    // come from the one edit made to this file.
    EXPECT_TRUE(ContentCheck::run(content.path()).empty());
    World world;
    SceneLoader& loader = SceneLoader::install(world, content.path());
    // 0 is the position given in scenes.json. The load is brought to its end before objects are
    // looked up.
    loader.load(0);
    loader.finishPending();

    GameObject* buyA = Find::objectNamed("Buy A");
    GameObject* buyB = Find::objectNamed("Buy B");
    ASSERT_NE(buyA, nullptr);
    ASSERT_NE(buyB, nullptr);
    // Row A's second override changes the count to 2; Row B has no such override and keeps the
    // template's 1.
    EXPECT_EQ(buyA->getComponent<KitchenSink>()->count, 2);
    EXPECT_EQ(buyB->getComponent<KitchenSink>()->count, 1);
    auto* list = Find::objectNamed("List")->getComponent<KitchenSink>();
    EXPECT_EQ(list->buddy.get(), buyA);
    // `peer` refers to a KitchenSink, so a path to an object yields that object's component, while
    // `buddy` yields the object itself.
    EXPECT_EQ(list->peer.get(), buyB->getComponent<KitchenSink>());
    // Both rows have a child called Label, so it is looked up below its own row and not by name in
    // the whole scene.
    EXPECT_FALSE(Find::objectNamed("Row A")->transform().find("Label")->gameObject().activeSelf());
    EXPECT_TRUE(Find::objectNamed("Row B")->transform().find("Label")->gameObject().activeSelf());
    EXPECT_EQ(Templates::find("Row")->transform().child(0)->gameObject().name(), "Buy")
        << "the template keeps its names";

    std::string faulty = kRows;
    // 15 is the length of the replaced text, from the quote before name to the quote after Buy B.
    faulty.replace(faulty.find(R"("name": "Buy B")"), 15, R"("name": 7)");
    content.write("scenes/Rows.json", faulty);
    std::vector<std::string> got;
    for (const ContentProblem& p : ContentCheck::run(content.path()))
        got.push_back(p.text());
    // One mistake gives two problems. The rename is refused, so no object is called Buy B and
    // List's path to it dangles. The rename is reported first although it belongs to a later
    // object, because names are settled before references are resolved.
    EXPECT_EQ(got, (std::vector<std::string>{
                       "scenes/Rows.json: /objects/2/overrides/0/name: expected a non-empty text",
                       "scenes/Rows.json: /objects/0/components/0/fields/peer/path: dangling "
                       "reference: no object at 'Row B/Buy B'"}));
}

// A copy is made when its line is built, before the file's fields are read: a template copied
// from its own, unfinished file would come out blank, so the check refuses it.
TEST(TemplatesTest, ACopyOfATemplateOfTheSameFileIsRefused) {
    ContentFolder content;
    content.write("scenes.json", R"({"scenes": []})");
    content.write("templates/Card.json", R"({"templates": [
        {"name": "Row", "components": [{"type": "KitchenSink", "fields": {"count": 1}}]},
        {"name": "Card", "children": [{"template": "Row"}]}]})");
    std::vector<std::string> got;
    for (const ContentProblem& p : ContentCheck::run(content.path()))
        got.push_back(p.text());
    // Row stands above Card in the file, yet the copy is refused: the order within a file does not
    // help.
    EXPECT_EQ(got, (std::vector<std::string>{
                       "templates/Card.json: /templates/1/children/0/template: the template 'Row' "
                       "is in this same file, which is still being built: a copy needs it "
                       "finished, so move it to a file of its own"}));

    // With a file for each template the nested copy is accepted, even though Card.json sorts ahead
    // of the Row.json it depends on.
    content.write("templates/Card.json", R"({"templates": [
        {"name": "Card", "children": [{"template": "Row"}]}]})");
    content.write("templates/Row.json", R"({"templates": [
        {"name": "Row", "active": false,
         "components": [{"type": "KitchenSink", "fields": {"count": 1}}]}]})");
    EXPECT_TRUE(ContentCheck::run(content.path()).empty());
    World world;
    SceneLoader::install(world, content.path());
    GameObject* row = &Templates::find("Card")->transform().child(0)->gameObject();
    EXPECT_EQ(row->getComponent<KitchenSink>()->count, 1);
    // Card's child line sets no "active", so the false can come only from Row.
    EXPECT_FALSE(row->activeSelf()) << "the copy keeps its template's flag";
}

} // namespace
} // namespace kv::test
