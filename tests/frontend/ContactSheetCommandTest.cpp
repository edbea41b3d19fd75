#include "GlTest.h"
#include "platform/store/TempFolder.h"

#include <stb_image.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace kv::test {
namespace {

using ContactSheetCommandTest = GlTest;

// Nine tiles of three by three, each the vision range in another mode: no two look alike.
TEST_F(ContactSheetCommandTest, ShowsTheNineModesSideBySide) {
    const TempFolder temp; // its own folder: suites running side by side never share one
    const auto& dir = temp.path();
    const auto file = dir / "sheet.png";
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen '") + KORVESSA_BINARY +
                                "' --contact-sheet '" + file.string() + "' --data-dir '" +
                                (dir / "data").string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(w, 1920);
    ASSERT_EQ(h, 1080);
    // The mean colour of each tile's lower half (below the label).
    std::vector<std::array<double, 3>> means;
    for (int tile = 0; tile < 9; ++tile) {
        std::array<double, 3> sum{};
        const int x0 = (tile % 3) * 640, y0 = (tile / 3) * 360 + 180;
        for (int y = y0; y < y0 + 180; ++y)
            for (int x = x0; x < x0 + 640; ++x)
                for (int c = 0; c < 3; ++c)
                    sum[c] += pixels[(y * w + x) * 3 + c] / (640.0 * 180.0);
        means.push_back(sum);
    }
    stbi_image_free(pixels);
    for (int a = 0; a < 9; ++a)
        for (int b = a + 1; b < 9; ++b) {
            double d = 0;
            for (int c = 0; c < 3; ++c)
                d += std::abs(means[a][c] - means[b][c]);
            EXPECT_GT(d, 6.0) << "tiles " << a << " and " << b << " look alike";
        }
}

} // namespace
} // namespace kv::test
