#include "platform/scene/ContentFolder.h"
#include "platform/scene/SceneTestTypes.h"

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
    library.setLogProblems(false);
    library.loadAll(problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].text(), "templates/T.json: /templates/0/components/1/fields/onClick/"
                                  "operation: unknown operation 'nothing-here' of WakeProbe");
}

TEST(TemplatesTest, ACopyHasTheValuesAndItsOwnReferencesBeforeItWakes) {
    ContentFolder content;
    std::string fixed = kTemplates;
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
    WakeProbe::order.clear();
    GameObject* copy = Templates::instantiate(*turret, {1, 2, 3}, Quaternion::euler(0, 90, 0),
                                              &parent->transform());
    GameObject* barrel = &copy->transform().child(0)->gameObject();
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_NEAR(copy->transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(copy->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FALSE(copy->isAsset());
    EXPECT_EQ(WakeProbe::order, (std::vector<std::string>{"Turret", "Barrel"}));

    auto* probe = copy->getComponent<WakeProbe>();
    EXPECT_EQ(probe->valueAtAwake, 5);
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
    sink->numbers.push_back(3);
    EXPECT_EQ(second->getComponent<KitchenSink>()->numbers.size(), 2u);
    EXPECT_EQ(turret->getComponent<KitchenSink>()->buddy.get(),
              &turret->transform().child(0)->gameObject())
        << "the template keeps its own references";
    EXPECT_EQ(Find::components<WakeProbe>(true).size(), 4u) << "two copies, template not found";
}

TEST(TemplatesTest, AnInactiveTemplateGivesAnInactiveCopyThatWakesOnActivation) {
    World world;
    GameObject* t = GameObject::createAsset("Sleeper");
    t->setActive(false);
    t->addComponent<WakeProbe>()->value = 4;
    EXPECT_EQ(Templates::find("Sleeper"), t) << "asset roots made in code are found by name";
    GameObject* copy = Templates::instantiate(*t, {}, Quaternion::identity());
    auto* probe = copy->getComponent<WakeProbe>();
    EXPECT_FALSE(probe->isAwake());
    copy->setActive(true);
    EXPECT_EQ(probe->valueAtAwake, 4);
}

} // namespace
} // namespace kv::test
