#include "GlTest.h"
#include "platform/store/TempFolder.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace kv::test {
namespace {

using SoundOutputTest = GlTest;

// The window on whatever sound this machine has (none on the CI machines): one line says what
// came of the search, and the sound libraries add none of their own.
TEST_F(SoundOutputTest, TheWindowSaysOnceWhichSoundOutputItUses) {
    const TempFolder temp;
    const auto err = temp.path() / "stderr.txt";
    const std::string command =
        std::string("env -u SDL_AUDIODRIVER SDL_VIDEODRIVER=offscreen XDG_CONFIG_HOME='") +
        temp.path().string() + "' '" + KORVESSA_BINARY +
        "' --frames 3 --width 320 --height 200 --data-dir '" + (temp.path() / "data").string() +
        "' 2> '" + err.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(err);
    std::string line;
    int verdicts = 0;
    while (std::getline(in, line)) {
        EXPECT_EQ(line.rfind("ALSA lib", 0), std::string::npos) << line;
        if (line.find("[Frontend] Sound output: ") != std::string::npos ||
            line.find("[Frontend] No sound output found (") != std::string::npos)
            ++verdicts;
    }
    EXPECT_EQ(verdicts, 1);
}

} // namespace
} // namespace kv::test
