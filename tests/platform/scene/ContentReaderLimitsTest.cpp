/*
 * Feeds the content reader input at and beyond its limits: numbers too large for a double, very
 * deep nesting, templates that contain themselves and duplicate names. Faults must come back as
 * problems with a file and a position or pointer instead of ending the run. Two helpers build a
 * nested scene and the pointer to its deepest object from the same level count, so the two stay in
 * step. One test calls the parser directly, the last runs the program, and the others check a
 * whole folder.
 */
#include "platform/scene/ContentFolder.h"
#include "platform/scene/SceneTestTypes.h"

#include "ContentCheck.h"
#include "platform/scene/ContentFiles.h"
#include "platform/scene/ObjectBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace kv::test {
namespace {

using ::testing::StartsWith;

// Keeps the order of the problems, which the nesting test relies on when it looks at the first and
// second entry.
std::vector<std::string> problemTexts(const ContentProblems& problems) {
    std::vector<std::string> out;
    for (const ContentProblem& p : problems)
        out.push_back(p.text());
    return out;
}

// A scene whose objects nest `levels` deep, one child per level.
std::string nestedScene(int levels) {
    // Opens levels - 1 parents, puts the leaf inside and closes as many again: 3 levels give two
    // objects named n around one leaf. A count of 1 or less gives the leaf alone.
    std::string text = R"({"objects": [)";
    for (int i = 1; i < levels; ++i)
        text += R"({"name": "n", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 1; i < levels; ++i)
        text += "]}";
    return text + "]}";
}

// Points at the leaf of nestedScene(levels); 3 levels give /objects/0/children/0/children/0.
std::string childrenPointer(int levels) {
    std::string p = "/objects/0";
    for (int i = 1; i < levels; ++i)
        p += "/children/0";
    return p;
}

TEST(ContentReaderLimitsTest, EveryJsonFaultIsAProblemWithItsPosition) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"1e400", "f.json: line 1, column 5: malformed JSON: number overflow parsing '1e400'"},
        {"{\"a\": [1,\n -1e999]}",
         "f.json: line 2, column 7: malformed JSON: number overflow parsing '-1e999'"},
        {"{\"a\": 1", "f.json: line 1, column 8: malformed JSON: syntax error while parsing "
                      "object - unexpected end of input; expected '}'"},
    };
    for (const Case& c : cases) {
        ContentProblems problems;
        EXPECT_FALSE(ContentFiles::parse(c.text, "f.json", problems)) << c.text;
        // Exactly one problem is expected, so a fault may not be told twice.
        EXPECT_THAT(problemTexts(problems), ::testing::ElementsAre(c.expected)) << c.text;
    }
    ContentProblems none;
    // Still within the range of a double, whose largest value is about 1.8e308, so it is read
    // exactly and adds no problem.
    EXPECT_EQ(ContentFiles::parse("{\"a\": [1.5e308]}", "f.json", none)->at("a")[0], 1.5e308);
    EXPECT_TRUE(none.empty());
}

TEST(ContentReaderLimitsTest, NestingIsRefusedWithTheObjectPathAtEitherLimit) {
    ContentFolder content;
    content.write("scenes.json",
                  R"({"scenes": [{"position": 0, "name": "Deep", "file": "scenes/Deep.json"},
                                 {"position": 1, "name": "Deeper", "file": "scenes/Deeper.json"},
                                 {"position": 2, "name": "Fine", "file": "scenes/Fine.json"}]})");
    // Past the object limit: the builder stops at the first object too deep.
    content.write("scenes/Deep.json", nestedScene(ObjectBuilder::kMaxDepth + 1));
    // Far past it: refused while parsing, before anything walks the document.
    content.write("scenes/Deeper.json", nestedScene(50000));
    // Exactly at the limit, so it is accepted; that is why three scenes give only two problems.
    content.write("scenes/Fine.json", nestedScene(ObjectBuilder::kMaxDepth));
    auto got = problemTexts(ContentCheck::run(content.path()));
    ASSERT_EQ(got.size(), 2u);
    // The pointer follows kMaxDepth but the 128 is written out, so changing the constant means
    // changing this text too.
    EXPECT_EQ(got[0], "scenes/Deep.json: " + childrenPointer(ObjectBuilder::kMaxDepth + 1) +
                          ": objects nest deeper than 128 levels");
    EXPECT_THAT(got[1], StartsWith("scenes/Deeper.json: /objects/0/children/0/children/0/"));
    // A pointer this long is shortened in the middle, so only its beginning and end are compared.
    EXPECT_THAT(got[1], ::testing::EndsWith("...(988 levels).../children/0/children/0/children/0: "
                                            "values nest deeper than 1000 levels"));
}

TEST(ContentReaderLimitsTest, TemplatesThatContainThemselvesAreRefusedNamingTheLoop) {
    ContentFolder content;
    content.write("scenes.json", R"({"scenes": []})");
    // The plain child 'lid' comes first, so the reference back to Crate is at children/1.
    content.write("templates/Self.json", R"({"templates": [
        {"name": "Crate", "children": [{"name": "lid"}, {"template": "Crate"}]}]})");
    // The reference sits one object deeper, so the search for loops has to look through ordinary
    // children as well.
    content.write("templates/A.json", R"({"templates": [
        {"name": "Ping", "children": [{"name": "x", "children": [{"template": "Pong"}]}]}]})");
    // The loop is reported in both files, and in both the names start from 'Ping'.
    content.write("templates/B.json", R"({"templates": [
        {"name": "Pong", "children": [{"template": "Ping"}]}]})");
    content.write("templates/Inner.json", R"({"templates": [{"name": "Inner"}]})");
    // Using a template from another file is allowed and must add nothing to the list.
    content.write("templates/Fine.json", R"({"templates": [
        {"name": "Outer", "children": [{"template": "Inner"}]}]})");
    EXPECT_THAT(problemTexts(ContentCheck::run(content.path())),
                ::testing::UnorderedElementsAre(
                    "templates/Self.json: /templates/0/children/1/template: the template "
                    "'Crate' contains itself",
                    "templates/A.json: /templates/0/children/0/children/0/template: templates "
                    "contain each other in a loop: 'Ping' -> 'Pong' -> 'Ping'",
                    "templates/B.json: /templates/0/children/0/template: templates contain "
                    "each other in a loop: 'Ping' -> 'Pong' -> 'Ping'"));
}

TEST(ContentReaderLimitsTest, ADuplicateTemplateNameIsReportedWithBothPlaces) {
    ContentFolder content;
    content.write("scenes.json", R"({"scenes": []})");
    // The first of the pair is in the same file, which is not read to its end yet.
    content.write("templates/Dup.json", R"({"templates": [{"name": "Twin"}, {"name": "Twin"}]})");
    // The third Twin is also reported against the very first one, not against the second.
    content.write("templates/Other.json", R"({"templates": [{"name": "Twin"}]})");
    EXPECT_THAT(problemTexts(ContentCheck::run(content.path())),
                ::testing::UnorderedElementsAre(
                    "templates/Dup.json: /templates/1/name: duplicate template name 'Twin' (first "
                    "at templates/Dup.json: /templates/0/name)",
                    "templates/Other.json: /templates/0/name: duplicate template name 'Twin' "
                    "(first at templates/Dup.json: /templates/0/name)"));
}

TEST(ContentReaderLimitsTest, TheCommandReportsANumberOverflowInsteadOfAborting) {
    ContentFolder content;
    content.write("scenes.json",
                  R"({"scenes": [{"position": 0, "name": "Demo", "file": "scenes/Demo.json"}]})");
    content.write("scenes/Demo.json", R"({"objects": [{"name": "Camera", "components": [
        {"type": "KitchenSink", "fields": {"ratio": 1e999}}]}]})");
    // The output lies inside the content folder and is therefore deleted with it.
    std::string out = (content.path() / "out.txt").string();
    std::string command = std::string(KORVESSA_BINARY) + " --check-content " +
                          content.path().string() + " > " + out + " 2>&1";
    int status = std::system(command.c_str());
    // An abort would show as a process that did not exit normally, or as a shell exit code other
    // than 1.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(out);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "scenes/Demo.json: line 2, column 57: malformed JSON: number overflow "
                     "parsing '1e999'");
}

} // namespace
} // namespace kv::test
