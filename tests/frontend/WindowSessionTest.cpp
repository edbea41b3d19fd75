#include "GlTest.h"
#include "platform/store/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace kv::test {
namespace {

using WindowSessionTest = GlTest;

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A session played in the window, on the real clock with its uneven frames, its service
// answers arriving when they do and its scene loads finishing when they finish, replays
// headless to the end it had.
TEST_F(WindowSessionTest, AWindowSessionReplaysHeadlessToItsEnd) {
    const TempFolder temp;
    const auto session = temp.path() / "window.replay", out = temp.path() / "out.txt";
    const std::string play = std::string("SDL_VIDEODRIVER=offscreen '") + KORVESSA_BINARY +
                             "' --autoplay all --monkey --frames 600 --seed 3 --data-dir '" +
                             (temp.path() / "data").string() + "' --record '" + session.string() +
                             "' > '" + out.string() + "' 2>&1";
    ASSERT_EQ(std::system(play.c_str()), 0) << readFile(out);
    const std::string recorded = readFile(session);
    EXPECT_NE(recorded.find("\"clock\""), std::string::npos) << "no real frame lengths recorded";
    EXPECT_NE(recorded.find("\"press\""), std::string::npos) << "no touches recorded";

    const std::string replay = std::string("'") + KORVESSA_BINARY + "' --headless --replay '" +
                               session.string() + "' > '" + out.string() + "' 2>&1";
    EXPECT_EQ(std::system(replay.c_str()), 0) << readFile(out);
    EXPECT_NE(readFile(out).find("the same end state as recorded"), std::string::npos)
        << readFile(out);
}

} // namespace
} // namespace kv::test
