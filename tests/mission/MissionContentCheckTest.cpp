/*
 * Runs ContentCheck over a folder of small mission scenes and compares the texts of the problems
 * it returns with the expected ones. ObjectiveDouble takes the place of a real level script: its
 * registered fields get their values from a scene, and its overrides of ILevelObjective turn those
 * values into kill needs, unset references and targets for the check to judge. The texts are
 * matched whole, so a change of wording in the check has to be repeated here.
 */
#include "ContentCheck.h"

#include "game/ILevelObjective.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace kv::test {

// A level script as the seam sees it, its needs set from the scene file.
class ObjectiveDouble : public Behaviour, public ILevelObjective {
    KV_COMPONENT(ObjectiveDouble, Behaviour)

public:
    std::string kind;
    int count = 0;
    bool exact = false;
    std::string field;
    bool needsTarget = false;
    Ref<GameObject> target;

    std::vector<KillNeed> killNeeds() const override {
        // A count left at 0 means no kill need, so a fixture can exercise references or targets
        // without also asking for kills.
        if (count == 0)
            return {};
        return {{kind, count, exact, field}};
    }
    std::vector<std::string> unsetReferences() const override {
        // An empty target is reported just when the scene sets needsTarget; otherwise it counts as
        // deliberately left out.
        if (needsTarget && !target)
            return {"target"};
        return {};
    }
    std::vector<const GameObject*> objectiveTargets() const override {
        if (!target)
            return {};
        return {target.get()};
    }
};

// A field has to be registered here before a scene can set it.
KV_REGISTER(ObjectiveDouble) {
    KV_FIELD(kind);
    KV_FIELD(count);
    KV_FIELD(exact);
    KV_FIELD(field);
    KV_FIELD(needsTarget);
    KV_FIELD(target);
}

namespace {

std::vector<std::string> problemTexts(const ContentProblems& problems) {
    std::vector<std::string> out;
    for (const ContentProblem& p : problems)
        out.push_back(p.text());
    return out;
}

// One mission per case in tests/mission/fixtures/winnable (see its scenes); mission 0 is
// sound and says nothing. The scene at position 0 and the practice scene are no missions.
TEST(MissionContentCheckTest, NamesTheMissionAndTheFieldOfEachUnwinnableMission) {
    const auto fixture =
        std::filesystem::path(KORVESSA_SOURCE_DIR) / "tests/mission/fixtures/winnable";
    // Shared by 'Behind' and 'High'. 'Far' gets the other text because its x of 300 lies beyond
    // the pan bound of 50, while 'Behind' at z -49 is still inside the bounds.
    const std::string view = "is out of view from every pan position at the drone rig's "
                             "heights (20 and 0)";
    // Order does not matter, but the lists must match one to one, so a problem reported for
    // mission 0 would fail as an extra entry. With '=' a surplus is as wrong as a shortage: 3
    // Human against 2 can never be won by an exact count.
    EXPECT_THAT(
        problemTexts(ContentCheck::run(fixture)),
        ::testing::UnorderedElementsAreArray(std::vector<std::string>{
            "scenes/TooFew.json: mission 1: ObjectiveDouble needs 4 Human (HumanNum) but the "
            "scene places 2",
            "scenes/Overshoot.json: mission 2: ObjectiveDouble tests Human (HumanNum) with '=' "
            "against 2 but the scene places 3; the scene must hold exactly 2",
            "scenes/BigChallenge.json: mission 3: the challenge \"Destroy 2 tanks\" "
            "(missions.json /missions/3/challenges/0) needs 2 Tank but the scene places 1",
            "scenes/Unset.json: mission 4: ObjectiveDouble needs its reference 'target' set",
            "scenes/OutOfView.json: mission 5: Human 'Far' at (300, 0, 0) stands outside the "
            "drone rig's pan bounds (x -50 to 50, z -50 to 50)",
            "scenes/OutOfView.json: mission 5: Human 'Behind' at (0, 0, -49) " + view,
            "scenes/OutOfView.json: mission 5: ObjectiveDouble's target 'High' at (0, 80, 10) " +
                view,
            "scenes/NoScript.json: mission 6: no level script: nothing in the scene tells the "
            "mission's objective, so the mission can never end",
            "scenes/Spawner.json: mission 7: ObjectiveDouble tests Human (HumanNum) with '=' "
            "against 5 but the spawner 'Camp' keeps bringing more; the scene must hold exactly 5",
            "scenes/NoRig.json: mission 8: no drone rig: nothing in the scene tells where the "
            "player's camera can go"}));
}

} // namespace
} // namespace kv::test
