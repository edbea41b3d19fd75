/*
 * Saves and loads window settings in a scratch folder and checks both the values and the list of
 * problems that loading fills. The first test follows one file from absent to saved and reloaded;
 * the second feeds in faulty texts and expects the defaults plus one message for each.
 */
#include "WindowSettings.h"
#include "platform/store/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kv::test {
namespace {

std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(WindowSettingsTest, TheSizeAndFullScreenComeBackAndOtherKeysStay) {
    TempFolder temp;
    const auto file = temp.path() / "korvessa/settings.json";
    std::vector<std::string> problems;
    // Neither the file nor its folder exists yet: that counts as a first start, so the defaults
    // come back and no problem is reported.
    const WindowSettings fresh = WindowSettings::load(file, problems);
    EXPECT_EQ(fresh.width, 1280);
    EXPECT_EQ(fresh.height, 720);
    EXPECT_FALSE(fresh.fullscreen);
    EXPECT_TRUE(problems.empty());

    std::filesystem::create_directories(file.parent_path());
    // The file has a key that the settings don't know and an older width. Saving has to replace
    // the width and carry the unknown key over, so it can't simply write a new document.
    std::ofstream(file) << R"({"later": {"keep": 1}, "window": {"width": 800}})";
    WindowSettings s;
    s.width = 1600;
    s.height = 900;
    s.fullscreen = true;
    std::string problem;
    ASSERT_TRUE(s.save(file, problem)) << problem;
    const WindowSettings back = WindowSettings::load(file, problems);
    EXPECT_EQ(back.width, 1600);
    EXPECT_EQ(back.height, 900);
    EXPECT_TRUE(back.fullscreen);
    // The same list was passed to both loads, so this covers the first one as well.
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(nlohmann::json::parse(slurp(file))["later"]["keep"], 1);

    // A window dragged tiny is remembered at the smallest size that loads again.
    s.width = 40;
    ASSERT_TRUE(s.save(file, problem));
    EXPECT_EQ(WindowSettings::load(file, problems).width, WindowSettings::kMinSize);
}

TEST(WindowSettingsTest, ABadFileOrValueIsNamedAndTheDefaultsStay) {
    TempFolder temp;
    const auto file = temp.path() / "settings.json";
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {R"({"window": )", "settings.json: "},
        {R"({"window": [1280, 720]})", "/window must be an object"},
        {R"({"window": {"width": "wide"}})", "/window/width must be a whole number from 320"},
        {R"({"window": {"height": 100000}})", "/window/height must be a whole number"},
        {R"({"window": {"fullscreen": 1}})", "/window/fullscreen must be true or false"},
    };
    for (const Case& c : cases) {
        std::ofstream(file) << c.text;
        // A new list for each case, so the count of one below belongs to this text alone.
        std::vector<std::string> problems;
        const WindowSettings s = WindowSettings::load(file, problems);
        EXPECT_EQ(s.width, 1280) << c.text;
        EXPECT_EQ(s.height, 720) << c.text;
        EXPECT_FALSE(s.fullscreen) << c.text;
        // Must stop the test when the list is empty, because the next lines read its first entry.
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_NE(problems[0].find(c.says), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(file.string()), std::string::npos) << problems[0];
    }
}

} // namespace
} // namespace kv::test
