/*
 * Checks which objects and components the scene searches return, in what order, and how the
 * answers follow later edits. Before each test the fixture builds a small tree and one stored
 * asset, numbering the objects as it creates them, so that results can be compared as lists of
 * numbers. One test compares the filters of the searches on the untouched tree. The other renames,
 * retags, adds and destroys objects and then searches again.
 */
#include "platform/scene/SceneTestTypes.h"

#include "platform/core/World.h"
#include "platform/scene/Find.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Scene:  Root (Player)            active
//           ├─ A (Enemy)           inactive
//           │    └─ A1 (Enemy)     active self, inactive in hierarchy
//           └─ B (Enemy, hidden)   active
//         Template (Enemy)         stored asset
// Each object carries one WakeProbe whose value numbers it.
class FindTest : public ::testing::Test {
protected:
    // A null parent makes a root. With asset set the object is a stored one, which the name, tag
    // and component searches pass over.
    GameObject* make(const char* name, const char* tag, int value, GameObject* parent,
                     bool asset = false) {
        GameObject* o = asset ? GameObject::createAsset(name) : GameObject::create(name);
        o->setTag(tag);
        o->addComponent<WakeProbe>()->value = value;
        if (parent)
            o->transform().setParent(&parent->transform());
        return o;
    }
    // Creation follows the values 0 to 4, so an ascending list of values is also creation order.
    void SetUp() override {
        root = make("Root", "Player", 0, nullptr);
        a = make("A", "Enemy", 1, root);
        a1 = make("A1", "Enemy", 2, a);
        b = make("B", "Enemy", 3, root);
        b->setHideFlags(HideFlags::HideAndDontSave);
        asset = make("Template", "Enemy", 4, nullptr, true);
        // Only A is switched off. A1 below it keeps its own active flag but becomes inactive in
        // the hierarchy, which tests that searches look at the whole chain of parents.
        a->setActive(false);
    }
    // Keeps the order of the search, so a comparison checks order as well as content.
    static std::vector<int> values(const std::vector<WakeProbe*>& ps) {
        std::vector<int> out;
        for (auto* p : ps)
            out.push_back(p->value);
        return out;
    }

    // The objects are created without naming a world, so this member has to exist before SetUp
    // runs.
    World world;
    GameObject *root, *a, *a1, *b, *asset;
};

TEST_F(FindTest, SearchesSeeWhatTheySay) {
    using V = std::vector<int>;
    struct Case {
        const char* what;
        std::vector<int> got;
        std::vector<int> want;
    };
    auto tagged = [](const std::vector<GameObject*>& os) {
        V out;
        for (auto* o : os)
            out.push_back(o->getComponent<WakeProbe>()->value);
        return out;
    };
    // Value 3 belongs to the hidden B, so hide flags do not filter these searches. Four objects
    // are tagged Enemy, 1 to 4, but the tag search gives only 3: 1 and 2 are inactive in the
    // hierarchy and 4 is an asset.
    std::vector<Case> cases{
        {"components, active only", values(Find::components<WakeProbe>()), V{0, 3}},
        {"components with inactive", values(Find::components<WakeProbe>(true)), V{0, 1, 2, 3}},
        {"objects with tag (active)", tagged(Find::objectsWithTag("Enemy")), V{3}},
        {"in children, active", values(root->getComponentsInChildren<WakeProbe>()), V{0, 3}},
        {"in children with inactive, hierarchy order",
         values(root->getComponentsInChildren<WakeProbe>(true)), V{0, 1, 2, 3}},
    };
    for (auto& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;

    EXPECT_EQ(Find::objectNamed("B"), b);
    EXPECT_EQ(Find::objectNamed("A"), nullptr) << "inactive";
    EXPECT_EQ(Find::objectNamed("Template"), nullptr) << "asset";
    EXPECT_EQ(Find::objectWithTag("Enemy"), b);
    // The search begins at the object itself. With inactive objects included it stops at A1's own
    // probe, value 2; without them it climbs past A1 and A to Root.
    EXPECT_EQ(a1->getComponentInParent<WakeProbe>(true)->value, 2);
    EXPECT_EQ(a1->getComponentInParent<WakeProbe>(), root->getComponent<WakeProbe>())
        << "inactive objects on the way up are passed over";

    // The defaulted comparison covers all three members, which lets whole vectors be compared at
    // once.
    struct Seen {
        int value;
        bool inScene;
        bool hidden;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> all;
    // Inactive, hidden and asset instances are all reported here, with flags to tell them apart.
    // The cast down is valid because only WakeProbe instances were asked for.
    for (auto& i : Find::allInstances<WakeProbe>())
        all.push_back({static_cast<WakeProbe*>(i.component)->value, i.inLoadedScene, i.hidden});
    EXPECT_EQ(all, (std::vector<Seen>{{0, true, false},
                                      {1, true, false},
                                      {2, true, false},
                                      {3, true, true},
                                      {4, false, false}}));
}

TEST_F(FindTest, SearchesFollowRenamesTagsKindsAndDestruction) {
    GameObject* twin = make("B", "Enemy", 5, nullptr); // a second "B", made later
    GameObject* sink = GameObject::create("Sink");
    sink->addComponent<KitchenSink>();
    root->addComponent<KitchenSink>(); // an old object's new component: last in creation order
    // After these three edits Enemy is on Root, A, A1, the renamed b and the asset. Untagged is on
    // twin and also on Sink, which was never given a tag.
    b->setName("Renamed");
    root->setTag("Enemy");
    twin->setTag("Untagged");
    // Adds the component's actual type to the object's name, as a search for the base type returns
    // different kinds.
    auto names = [](const std::vector<Behaviour*>& found) {
        std::vector<std::string> out;
        for (Behaviour* c : found)
            out.push_back(c->gameObject().name() + ":" + c->type().name());
        return out;
    };
    using S = std::vector<std::string>;
    EXPECT_EQ(Find::objectNamed("B"), twin) << "the old B is renamed";
    EXPECT_EQ(Find::objectNamed("Renamed"), b);
    EXPECT_EQ(Find::objectWithTag("Enemy"), root) << "the first of the tag in creation order";
    EXPECT_EQ(Find::objectsWithTag("Untagged"), std::vector<GameObject*>({twin, sink}));
    // The order is that of the components, not of their objects, so Root appears at both ends. A
    // and A1 are absent because they are inactive.
    EXPECT_EQ(names(Find::components<Behaviour>()),
              (S{"Root:WakeProbe", "Renamed:WakeProbe", "B:WakeProbe", "Sink:KitchenSink",
                 "Root:KitchenSink"}))
        << "kinds of a base type merged in creation order";
    // Inactive objects and the asset are listed too. Template comes before B because it was made
    // before twin; assets share the one creation order.
    std::vector<std::string> all;
    for (auto& i : Find::allInstances<Behaviour>())
        all.push_back(i.component->gameObject().name() + ":" + i.component->type().name());
    EXPECT_EQ(all,
              (S{"Root:WakeProbe", "Root:KitchenSink", "A:WakeProbe", "A1:WakeProbe",
                 "Renamed:WakeProbe", "Template:WakeProbe", "B:WakeProbe", "Sink:KitchenSink"}))
        << "by object, then the object's own order";

    world.destroy(*twin);
    EXPECT_EQ(Find::objectNamed("B"), nullptr) << "going at the end of the frame already";
    world.frame();
    // Gives the name back to its first holder, so the lookup must drop "Renamed" and find b under
    // "B" again.
    b->setName("B");
    EXPECT_EQ(Find::objectNamed("B"), b);
    EXPECT_EQ(Find::objectsWithTag("Untagged"), std::vector<GameObject*>({sink}));
    // Taking twin's probe out of the middle leaves the others in their order.
    EXPECT_EQ(names(Find::components<Behaviour>()),
              (S{"Root:WakeProbe", "B:WakeProbe", "Sink:KitchenSink", "Root:KitchenSink"}));
}

} // namespace
} // namespace kv::test
