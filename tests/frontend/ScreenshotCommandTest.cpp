#include "GlTest.h"
#include "platform/store/TempFolder.h"

#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace kv::test {
namespace {

using ScreenshotCommandTest = GlTest;

// The command CI and the closing notes use, on the demo scene, without a display.
TEST_F(ScreenshotCommandTest, WritesThePictureOfTheDemoOffscreen) {
    // A folder of its own: runs of the suite side by side must not share the data folder's lock.
    const TempFolder temp;
    const auto& dir = temp.path();
    const auto file = dir / "demo.png";
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen '") + KORVESSA_BINARY +
                                "' --screenshot '" + file.string() +
                                "' --scene Demo --frames 2 --width 400 --height 240 --data-dir '" +
                                (dir / "data").string() + "' --filter ThresholdFilter";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load(0);
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 240);
    std::set<int> values;
    for (int i = 0; i < w * h * 3; ++i)
        values.insert(pixels[i]);
    stbi_image_free(pixels);
    // The threshold filter leaves black and white; the interface draws over it in colour.
    EXPECT_TRUE(values.count(0) && values.count(255));
}

// A scene of the list that cannot be loaded ends the command with a failure, not a picture of
// nothing.
TEST_F(ScreenshotCommandTest, FailsWhenTheSceneCannotBeLoaded) {
    const TempFolder temp;
    const auto content = temp.path() / "content";
    std::filesystem::create_directories(content / "scenes");
    std::ofstream(content / "scenes.json")
        << R"({"scenes": [{"position": 0, "name": "Broken", "file": "scenes/Broken.json"}]})";
    std::ofstream(content / "scenes" / "Broken.json")
        << R"({"objects": [{"components": [{"type": "NoSuchComponent"}]}]})";
    const auto file = temp.path() / "broken.png";
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen '") + KORVESSA_BINARY +
                                "' --content '" + content.string() + "' --screenshot '" +
                                file.string() + "' --scene Broken --frames 2 --data-dir '" +
                                (temp.path() / "data").string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
} // namespace kv::test
