#include "GlTest.h"
#include "platform/store/TempFolder.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>

namespace kv::test {
namespace {

using WindowSettingsCommandTest = GlTest;

nlohmann::json windowOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false)["window"];
}

// A window opened at a size remembers it under XDG_CONFIG_HOME; the next run, given no size,
// opens at that size (and writes it back); a screenshot touches none of it.
TEST_F(WindowSettingsCommandTest, TheNextWindowOpensAtTheLastOnesSize) {
    const TempFolder temp;
    const std::string run = std::string("SDL_VIDEODRIVER=offscreen XDG_CONFIG_HOME='") +
                            (temp.path() / "config").string() + "' '" + KORVESSA_BINARY +
                            "' --scene Loading --frames 2 --data-dir '" +
                            (temp.path() / "data").string() + "' 2>/dev/null";
    const auto file = temp.path() / "config/korvessa/settings.json";
    ASSERT_EQ(std::system((run + " --width 640 --height 400").c_str()), 0);
    EXPECT_EQ(windowOf(file),
              nlohmann::json::parse(R"({"width": 640, "height": 400, "fullscreen": false})"));
    ASSERT_EQ(std::system(run.c_str()), 0);
    EXPECT_EQ(windowOf(file)["width"], 640);
    EXPECT_EQ(windowOf(file)["height"], 400);

    std::filesystem::remove(file);
    const std::string shot = run + " --screenshot '" + (temp.path() / "shot.png").string() + "'";
    ASSERT_EQ(std::system(shot.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
} // namespace kv::test
