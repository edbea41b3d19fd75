/*
 * Tests the static name and text helpers of LevelResultUIUtility: first on plain strings, then as
 * scores for single objects, then as searches over a small scene. The tests that create objects
 * declare a World first. The expected values rest on object names, parents and text, so renaming
 * an object here can change a result.
 */
#include "mission/LevelResultUIUtility.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using U = LevelResultUIUtility;

TEST(LevelResultUIUtilityTest, NamesAndKeywords) {
    EXPECT_EQ(U::Normalize("Level_Complete Timer (1)"), "levelcompletetimer1");
    EXPECT_TRUE(U::NameMatches("Level_Complete Timer (1)", {"levelcomplete"}));
    EXPECT_TRUE(U::NameMatches("TOTAL_SCORE", {"Total"}));
    // "/" has characters but no letters or digits, and it still matches a name that has some. The
    // truly empty keyword below matches nothing.
    EXPECT_TRUE(U::NameMatches("Anything", {"/"})) << "a keyword of no letters matches all";
    EXPECT_FALSE(U::NameMatches("", {"/"}));
    EXPECT_FALSE(U::NameMatches("Score", {}));
    EXPECT_FALSE(U::NameMatches("Score", {""}));
    EXPECT_EQ(U::Normalize("\xC3\x89tat-Major"), "\xC3\xA9tatmajor"); // Latin-1 letters lowered
}

TEST(LevelResultUIUtilityTest, CandidateScores) {
    World world;
    GameObject* panel = GameObject::create("ResultPanel");
    // Each child sits under ResultPanel, whose own name contains a keyword. Banner has neither a
    // parent nor a keyword in its name, so its scores come from the text alone.
    auto child = [&](const char* name) {
        GameObject* o = GameObject::create(name);
        o->transform().setParent(&panel->transform());
        return o;
    };
    const U::Keywords keys{"score", "total", "result"};
    struct Case {
        GameObject* object;
        const char* text;
        int score;
    };
    GameObject* label = child("ScoreLabel");
    GameObject* value = child("ScoreValue");
    GameObject* plain = GameObject::create("Banner");
    // With equal text and parent, ScoreValue gets 160 against 130 for ScoreLabel, so the name
    // makes the 30 points. Spaces around "Completed" are tolerated, an exclamation mark is not. A
    // null object gets INT_MIN and so cannot beat a real candidate.
    for (Case c : {Case{label, "1200", 130}, Case{value, "1200", 160}, Case{plain, "", 0},
                   Case{plain, " Completed ", 5}, Case{plain, "Completed!", 0},
                   Case{plain, "3/5", 15}, Case{nullptr, "", INT_MIN}})
        EXPECT_EQ(U::ScoreCandidate(c.object, c.text, keys), c.score)
            << (c.object ? c.object->name() : "none") << " '" << c.text << "'";
}

TEST(LevelResultUIUtilityTest, SearchesByHierarchyAndScene) {
    World world;
    GameObject* root = GameObject::create("Canvas");
    auto widget = [&](const char* name, GameObject* parent, const char* text) {
        GameObject* o = GameObject::create(name);
        o->transform().setParent(&parent->transform());
        o->addComponent<Text>()->setText(text);
        return o->getComponent<Text>();
    };
    GameObject* result = GameObject::create("ResultPanel");
    result->transform().setParent(&root->transform());
    result->setActive(false); // hidden panels are searched too
    Text* first = widget("ScoreA", result, "10");
    // Same parent and text as ScoreA, so only the order separates the two.
    Text* tie = widget("ScoreB", result, "10");
    (void)tie;
    GameObject* owner = GameObject::create("Owner");
    owner->transform().setParent(&root->transform());
    auto* self = owner->addComponent<Behaviour>();
    EXPECT_EQ(U::FindTextFor(self, {"score"}), first) << "ties keep the earlier one";
    EXPECT_EQ(U::FindOtherTextFor(self, first, {"score"})->gameObject().name(), "ScoreB");

    GameObject* lone = GameObject::create("Lone");
    auto* loner = lone->addComponent<Behaviour>();
    EXPECT_EQ(U::FindTextFor(loner, {"score"}), first) << "falls back to the scene search";
    EXPECT_EQ(U::FindTextFor(loner, {"nothing"}), nullptr);

    GameObject* asset = GameObject::createAsset("ScoreTemplate");
    asset->addComponent<Text>();
    GameObject* hidden = GameObject::create("ScoreHidden");
    hidden->addComponent<Text>();
    hidden->setHideFlags(HideFlags::HideInHierarchy);
    // The two are ScoreA and ScoreB, which count although their panel is inactive.
    EXPECT_EQ(U::FindSceneComponents<Text>().size(), 2u) << "no assets, nothing hidden";
}

} // namespace
} // namespace kv::test
