/*
 * Checks where the program looks for its content folder, using small folder trees built in a
 * temporary place. content() creates a folder that counts as content, where() describes an
 * executable's position together with the candidate places, and ContentLocator::find() is given
 * the result. No real installation or environment variable is consulted by the fixture, because
 * where() fills in each place itself.
 */
#include "ContentLocator.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kv::test {
namespace {

class ContentLocatorTest : public ::testing::Test {
protected:
    std::filesystem::path content(const std::string& at) {
        const auto folder = temp.path() / at;
        std::filesystem::create_directories(folder);
        // The presence of scenes.json is what makes a folder count as content, so an empty scene
        // list is enough.
        std::ofstream(folder / "scenes.json") << R"({"scenes": []})";
        return folder;
    }
    ContentLocator::Where where(const std::string& executable) const {
        ContentLocator::Where w;
        w.executable = temp.path() / executable;
        w.buildTree = temp.path() / "src/build";
        w.sourceContent = temp.path() / "src/content";
        // Taken from the executable's folder: usr/bin/korvessa leads to usr/share/korvessa.
        w.installedRelative = "../share/korvessa";
        // The middle entry is relative on purpose; it must be skipped and must not appear among
        // the places looked in.
        w.xdgDataDirs =
            (temp.path() / "xdg1").string() + ":relative/share:" + (temp.path() / "xdg2").string();
        return w;
    }
    TempFolder temp;
};

TEST_F(ContentLocatorTest, TheBuildTreeTheInstalledLayoutAndXdgDataDirsInThatOrder) {
    content("src/content");
    content("usr/share/korvessa");
    content("xdg2/korvessa");
    struct Case {
        const char* executable;
        const char* found;
    } cases[] = {
        {"src/build/korvessa", "src/content"},      // a developer's run from the build tree
        {"usr/bin/korvessa", "usr/share/korvessa"}, // installed: its own place
        {"opt/bin/korvessa", "xdg2/korvessa"},      // moved away from it: XDG_DATA_DIRS
    };
    for (const Case& c : cases) {
        const auto r = ContentLocator::find(where(c.executable));
        EXPECT_EQ(r.folder, temp.path() / c.found) << c.executable;
    }
    // The installed copy beside an executable of the build tree does not hide the source's.
    std::filesystem::create_directories(temp.path() / "src/share");
    // From src/build the installed path leads here, so both places now hold content and only the
    // order decides.
    content("src/share/korvessa");
    EXPECT_EQ(ContentLocator::find(where("src/build/korvessa")).folder,
              temp.path() / "src/content");
}

TEST_F(ContentLocatorTest, WithoutContentEveryPlaceLookedInIsNamed) {
    const auto r = ContentLocator::find(where("opt/bin/korvessa"));
    EXPECT_FALSE(r);
    const std::vector<std::filesystem::path> looked = {temp.path() / "opt/share/korvessa",
                                                       temp.path() / "xdg1/korvessa",
                                                       temp.path() / "xdg2/korvessa"};
    // Compared as a whole list, so the order of the search is checked too.
    EXPECT_EQ(r.looked, looked) << "relative XDG entries are skipped";
    const std::string text = ContentLocator::notFound(r);
    for (const auto& place : looked)
        EXPECT_NE(text.find(place.string()), std::string::npos) << text;
    EXPECT_NE(text.find("--content"), std::string::npos) << text;

    // A folder without scenes.json is not content.
    std::filesystem::create_directories(temp.path() / "xdg1/korvessa");
    EXPECT_FALSE(ContentLocator::find(where("opt/bin/korvessa")));
}

} // namespace
} // namespace kv::test
