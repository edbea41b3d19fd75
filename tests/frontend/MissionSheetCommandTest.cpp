#include "GlTest.h"
#include "platform/store/TempFolder.h"

#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kv::test {
namespace {

using MissionSheetCommandTest = GlTest;

// The spread of a tile's lower half (below its label): a scene has some, an empty tile none.
double spread(const unsigned char* pixels, int w, int tile) {
    const int x0 = (tile % 8) * 320, y0 = (tile / 8) * 180 + 90;
    double sum = 0, sq = 0;
    const int n = 320 * 90;
    for (int y = y0; y < y0 + 90; ++y)
        for (int x = x0; x < x0 + 320; ++x) {
            const double v = pixels[(y * w + x) * 3 + 1];
            sum += v;
            sq += v * v;
        }
    return std::sqrt(sq / n - (sum / n) * (sum / n));
}

// The game's content with a scene list of two missions, 0 and 2: forty tiles for the forty
// entries of missions.json, two of them views and the rest dark.
TEST_F(MissionSheetCommandTest, ShowsEachListedMissionAndLeavesTheOthersEmpty) {
    const TempFolder temp;
    const auto content = temp.path() / "content";
    std::filesystem::copy(KORVESSA_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::ofstream(content / "scenes.json") << R"({"scenes": [
        {"position": 3, "name": "Mission0", "file": "scenes/Mission0.json"},
        {"position": 5, "name": "Mission2", "file": "scenes/Mission1.json"}]})";
    const auto file = temp.path() / "missions.png";
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen '") + KORVESSA_BINARY +
                                "' --mission-sheet '" + file.string() + "' --content '" +
                                content.string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(w, 8 * 320);
    ASSERT_EQ(h, 5 * 180);
    EXPECT_GT(spread(pixels, w, 0), 4.0);
    EXPECT_GT(spread(pixels, w, 2), 4.0);
    for (int tile : {1, 3, 39})
        EXPECT_LT(spread(pixels, w, tile), 0.5) << "tile " << tile;
    stbi_image_free(pixels);
}

} // namespace
} // namespace kv::test
