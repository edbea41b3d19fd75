/*
 * Runs ContentCheck over throwaway content folders and compares the full text of the problems it
 * returns. A test writes a scene list, scene files and sometimes templates or materials, then runs
 * the check on the folder's path. The matchers ignore order but allow no extra problem, so the
 * correct parts of a folder are tested along with the faulty ones. The last test starts the
 * program as a process of its own and looks only at its exit code.
 */
#include "platform/scene/ContentFolder.h"
#include "platform/scene/SceneTestTypes.h"

#include "ContentCheck.h"
#include "platform/core/TypeBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace kv::test {
namespace {

// Three seeded mistakes: an unknown component, a field of the wrong kind and a dangling
// reference; the rest of the files are fine.
void seed(const ContentFolder& c) {
    // The file path inside the list is relative to the content folder, not to the list.
    c.write("scenes.json",
            R"({"scenes": [{"position": 0, "name": "Only", "file": "scenes/Only.json"}]})");
    // A correct template: its crate field may name the template it stands in without being
    // reported.
    c.write("templates/T.json", R"({"templates": [{"name": "Box", "components": [
        {"type": "KitchenSink", "fields": {"count": 3, "crate": "Box"}}]}]})");
    // Pointers count from zero, so Gizmo, the second component of the first object, is
    // /objects/0/components/1. The only id in the file is 'a', which leaves 'zz' dangling.
    c.write("scenes/Only.json", R"({"objects": [
        {"id": "a", "name": "A", "components": [{"type": "KitchenSink", "fields": {"count": "three"}},
                                               {"type": "Gizmo"}]},
        {"name": "B", "components": [{"type": "KitchenSink", "fields": {"buddy": {"ref": "zz"}}}]},
        {"template": "Box"}]})");
}

TEST(ContentCheckTest, ReportsEachSeededMistakeWithItsPointer) {
    ContentFolder content;
    seed(content);
    std::vector<std::string> got;
    for (const ContentProblem& p : ContentCheck::run(content.path()))
        got.push_back(p.text());
    EXPECT_THAT(got,
                ::testing::UnorderedElementsAreArray(std::vector<std::string>{
                    "scenes/Only.json: /objects/0/components/0/fields/count: expected int, "
                    "not string",
                    "scenes/Only.json: /objects/0/components/1/type: unknown component 'Gizmo'",
                    "scenes/Only.json: /objects/1/components/0/fields/buddy/ref: dangling "
                    "reference: no id 'zz' in the file"}));
}

// Walks its waypoints; needs a probe on its object.
class Patroller : public Behaviour {
    KV_COMPONENT(Patroller, Behaviour)
public:
    std::vector<Ref<GameObject>> patrol;
    float moveSpeed = 1.0f;
};
// The names registered here are what content files must use, and what a misspelt field is compared
// with.
KV_REGISTER(Patroller) {
    t.about("walks its waypoints");
    // This makes the checker report an object that carries a Patroller without a WakeProbe beside
    // it.
    t.require<WakeProbe>();
    KV_FIELD(patrol, "the waypoints, in order");
    KV_FIELD(moveSpeed, "walking speed (unit: m/s)");
}

TEST(ContentCheckTest, AMisspeltNameGetsTheNearestOneAndAMissingSiblingItsObject) {
    ContentFolder content;
    content.write("scenes.json",
                  R"({"scenes": [{"position": 0, "name": "Only", "file": "scenes/Only.json"}]})");
    // Guard alone gives three problems: no probe and two wrong field names, one short of a letter
    // and one differing only in case. In Post, 'Patroler' is close enough for a suggestion but
    // 'zzzz' is not. Walker is correct and must stay silent.
    content.write("scenes/Only.json", R"({"objects": [
        {"name": "Guard", "components": [{"type": "Patroller", "fields": {"patrl": [],
                                                                         "Movespeed": 2}}]},
        {"name": "Post", "components": [{"type": "Patroler"}, {"type": "KitchenSink",
                                         "fields": {"zzzz": 1}}]},
        {"name": "Walker", "components": [{"type": "WakeProbe"}, {"type": "Patroller"}]}]})");
    std::vector<std::string> got;
    for (const ContentProblem& p : ContentCheck::run(content.path()))
        got.push_back(p.text());
    EXPECT_THAT(got, ::testing::UnorderedElementsAreArray(std::vector<std::string>{
                         "scenes/Only.json: /objects/0/components/0: object 'Guard': Patroller "
                         "needs a WakeProbe on the same object",
                         "scenes/Only.json: /objects/0/components/0/fields/patrl: unknown field "
                         "'patrl' of Patroller (did you mean 'patrol'?)",
                         "scenes/Only.json: /objects/0/components/0/fields/Movespeed: unknown "
                         "field 'Movespeed' of Patroller (did you mean 'moveSpeed'?)",
                         "scenes/Only.json: /objects/1/components/0/type: unknown component "
                         "'Patroler' (did you mean 'Patroller'?)",
                         "scenes/Only.json: /objects/1/components/1/fields/zzzz: unknown field "
                         "'zzzz' of KitchenSink"}));
}

// A materials file that cannot be read names no material: it is told once, with how many uses
// it leaves unchecked, and everything else is still checked as far as it can be.
TEST(ContentCheckTest, ABrokenMaterialsFileIsNamedOnceInsteadOfEveryMaterialItLacks) {
    ContentFolder content;
    // The text is 15 characters long, so the parser meets the end of the input at column 16.
    content.write("materials.json", "{\"materials\": [");
    content.write("scenes.json",
                  R"({"scenes": [{"position": 0, "name": "Only", "file": "scenes/Only.json"}]})");
    // One use of Steel here and one each of Steel and Rust in the scene make the 3 uses of 2 names
    // in the expected text. Gizmo is a real mistake that the broken materials file must not hide.
    content.write("templates/T.json", R"({"templates": [{"name": "Crate", "components": [
        {"type": "MeshRenderer", "fields": {"sharedMaterials": ["Steel"]}}, {"type": "Gizmo"}]}]})");
    // Crate is left out because of its unknown component, so the reference to it here is reported
    // as dangling too.
    content.write("scenes/Only.json", R"({"objects": [
        {"name": "Wall", "components": [{"type": "MeshRenderer",
                                         "fields": {"sharedMaterials": ["Steel", "Rust"]}}]},
        {"template": "Crate"}]})");
    std::vector<std::string> got;
    for (const ContentProblem& p : ContentCheck::run(content.path()))
        got.push_back(p.text());
    EXPECT_THAT(got, ::testing::UnorderedElementsAreArray(std::vector<std::string>{
                         "materials.json: line 1, column 16: malformed JSON: syntax error while "
                         "parsing value - unexpected end of input; expected '[', '{', or a literal",
                         "materials.json: 3 use(s) of 2 Material name(s) in scenes and templates "
                         "cannot be checked until it can be read",
                         "templates/T.json: /templates/0/components/1/type: unknown component "
                         "'Gizmo'",
                         // That template's own fault, not the materials'.
                         "scenes/Only.json: /objects/1/template: dangling reference: no template "
                         "named 'Crate'"}));
}

TEST(ContentCheckTest, TheCommandExitsWithOneOnProblemsAndZeroOnTheGamesContent) {
    ContentFolder content;
    seed(content);
    // The problem list is thrown away, since only the exit code matters here.
    std::string bad = std::string(KORVESSA_BINARY) + " --check-content " + content.path().string() +
                      " > /dev/null";
    // std::system returns a wait status, and the macro takes the exit code out of it.
    EXPECT_EQ(WEXITSTATUS(std::system(bad.c_str())), 1);
    // The game's real content has to pass, so a mistake made there fails this test as well.
    std::string good =
        std::string(KORVESSA_BINARY) + " --check-content " + KORVESSA_CONTENT_DIR + " > /dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(good.c_str())), 0);
}

} // namespace
} // namespace kv::test
