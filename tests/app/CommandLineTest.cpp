/*
 * Runs the built program through the shell, as a user would, and checks its exit status and what
 * it writes to each stream. Each test calls run(), which sends both streams to files in the test's
 * own folder and returns their text in an Outcome. The tests hold the program to three results: 0
 * for success, 2 for a mistake in the arguments and 1 for a failure while running. Since a further
 * run() overwrites the files, an Outcome keeps copies.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kv::test {
namespace {

struct Outcome {
    // Remains distinguishable from real exit statuses, which lie between 0 and 255, when the
    // command did not end by an ordinary exit.
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, not as an error.
std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts line ends, so a last line without one is not counted: "a\nb" gives 1.
int lineCount(const std::string& text) {
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("korvessa-cli-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that was cut short may have left a folder of this name.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // `env` goes before the binary ("env -u DISPLAY"); arguments are passed as written.
    Outcome run(const std::string& args, const std::string& env = "") {
        // The arguments are not quoted here, so callers must quote paths themselves. Input comes
        // from /dev/null, so the program cannot wait on a terminal.
        const std::string command = env + " '" + KORVESSA_BINARY + "' " + args + " >'" +
                                    (dir / "out").string() + "' 2>'" + (dir / "err").string() +
                                    "' </dev/null";
        // The call returns after the command has ended, so both files are complete when read. Its
        // result is a wait status, from which the exit code must be extracted.
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "out"), slurp(dir / "err")};
    }

    std::filesystem::path dir;
};

TEST_F(CommandLineTest, VersionAndHelp) {
    Outcome version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("korvessa ", 0), 0u) << version.out;
    EXPECT_EQ(lineCount(version.out), 1);

    // The help shows the data folder in effect, so one is passed along to have a known path to
    // look for.
    Outcome help = run("--help --data-dir /tmp/somewhere");
    EXPECT_EQ(help.status, 0);
    for (const char* part :
         {"--frames", "600", "--width", "1280", "--height", "720", "Data folder: /tmp/somewhere",
          "F11", "Escape", "Gamepad", "--scene: Demo", "ThresholdFilter", "--list-components"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part << "\n" << help.out;
}

TEST_F(CommandLineTest, UsageMistakesEndWithStatusTwoAndOneLineSayingWhatToMend) {
    struct Case {
        const char* args;
        const char* says; // part of the one line
    };
    // A number too big for its type must be answered with the range as well: the thirty digits
    // given to --seed overflow even 64 bits.
    const Case cases[] = {
        {"--frames abc", "--frames: expects a whole number from 0 to 100000000, not 'abc'"},
        {"--frames -3", "not '-3'"},
        {"--seed 123456789012345678901234567890", "from 0 to 4294967295"},
        {"--width 0 --screenshot x.png", "--width: expects a whole number from 16 to 16384"},
        {"--no-such-option", "--no-such-option"},
        {"--headless --screenshot x.png", "--screenshot does not go with --headless"},
        {"--headless --scene Demo", "--scene does not go with --headless"},
        {"--check-content --scenario a.scn", "--check-content and --scenario cannot run together"},
        {"--scenario a.scn --frames 10", "--frames does not go with --scenario"},
        {"--list-components --seed 4", "--seed does not go with --list-components"},
        {"--fields", "--fields requires --list-components"},
        {"--screenshot x.png --scene Nowhere", "no scene 'Nowhere'; valid: Demo, "},
        {"--screenshot x.png --filter Sepia", "no image filter 'Sepia'; valid: "},
        {"--ad-server 70000", "--ad-server: expects a whole number from 1 to 65535"},
        {"--config-server port settings.json", "the port expects a whole number"},
        {"--ad-server 8080 --config-server 8081 settings.json", "cannot run together"},
    };
    for (const Case& c : cases) {
        Outcome o = run(c.args);
        EXPECT_EQ(o.status, 2) << c.args;
        EXPECT_EQ(lineCount(o.err), 1) << c.args << "\n" << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << c.args << "\n" << o.err;
        EXPECT_NE(o.err.find("korvessa --help"), std::string::npos) << c.args;
        // Printed as a float, a limit such as 100000000 could come out as 1e+08.
        EXPECT_EQ(o.err.find("e+"), std::string::npos) << "no float ranges: " << o.err;
        EXPECT_TRUE(o.out.empty()) << c.args << "\n" << o.out;
    }
}

TEST_F(CommandLineTest, ListsComponentsWithTheirFields) {
    Outcome names = run("--list-components");
    EXPECT_EQ(names.status, 0);
    // The leading line break ties the match to the start of a line, so a class named only as a
    // base, after the colon, does not count.
    EXPECT_NE(names.out.find("\nButton : Selectable\n"), std::string::npos) << names.out;
    EXPECT_EQ(names.out.find("\nSelectable"), std::string::npos) << "abstract classes left out";
    EXPECT_EQ(names.out.find("  "), std::string::npos) << "no fields without --fields";

    Outcome fields = run("--list-components --fields");
    EXPECT_EQ(fields.status, 0);
    const auto button = fields.out.find("\nButton : Selectable\n");
    // Fatal, because the position found is where the next searches begin.
    ASSERT_NE(button, std::string::npos);
    EXPECT_NE(fields.out.find("  interactable  bool  true\n", button), std::string::npos)
        << fields.out.substr(button, 600);
    // Matched without the end of the line, so whatever follows 0.1 is left open.
    EXPECT_NE(fields.out.find("  fadeDuration  float  0.1", button), std::string::npos);

    // Classes and fields that say what they are, and the siblings a class needs.
    const auto enemy = fields.out.find("\nEnemyAI : Behaviour\n  # an enemy unit: ");
    ASSERT_NE(enemy, std::string::npos);
    EXPECT_NE(fields.out.find("  patrol  array of object reference  []  # patrol points, visited "
                              "in order\n",
                              enemy),
              std::string::npos);
    const auto drone = fields.out.find("\nPlayerController : Behaviour\n");
    ASSERT_NE(drone, std::string::npos);
    EXPECT_NE(fields.out.find("  # needs on its object: WeaponController\n", drone),
              std::string::npos);
}

TEST_F(CommandLineTest, NoDisplayFailsAtOnceWithTheWayOut) {
    // SDL_VIDEODRIVER is removed too, since it could select a driver that needs no display. The
    // second case names a display that is set but has no server behind it.
    const std::pair<const char*, const char*> cases[] = {
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "DISPLAY and WAYLAND_DISPLAY"},
        {"env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4711",
         "(DISPLAY=:4711) cannot be reached"},
    };
    for (auto [env, says] : cases) {
        Outcome o = run("--frames 1 --data-dir '" + (dir / "data").string() + "'", env);
        // Status 1, not 2: the arguments are right and the surroundings are at fault.
        EXPECT_EQ(o.status, 1) << env;
        EXPECT_NE(o.err.find(says), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("--headless"), std::string::npos) << o.err;
        EXPECT_NE(o.err.find("--screenshot"), std::string::npos) << o.err;
    }
}

TEST_F(CommandLineTest, FailuresOfChecksGoToStandardError) {
    std::filesystem::create_directories(dir / "content");
    std::ofstream(dir / "content" / "scenes.json") << "{ not json";
    Outcome check = run("--check-content '" + (dir / "content").string() + "'");
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.err.find("scenes.json"), std::string::npos) << check.err;
    EXPECT_TRUE(check.out.empty()) << check.out;

    std::ofstream(dir / "fails.scn") << "expect store int NoSuchKey 1\n";
    Outcome scenario = run("--headless --scenario '" + (dir / "fails.scn").string() + "'");
    EXPECT_EQ(scenario.status, 1);
    EXPECT_NE(scenario.err.find("fails.scn:1: expect store int NoSuchKey 1"), std::string::npos)
        << scenario.err;
    EXPECT_TRUE(scenario.out.empty()) << scenario.out;
}

} // namespace
} // namespace kv::test
