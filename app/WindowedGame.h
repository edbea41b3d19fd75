#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kv {

class GameHost;

// The game in a window: the default run of `korvessa`. With a screenshot file it runs
// offscreen on the simulated clock for a number of frames, writes the picture as PNG and
// ends, so the same command works on a machine without a display. A played window opens at
// the size and full screen of the last one (WindowSettings) and remembers its own at the end.
class WindowedGame {
public:
    struct Options {
        std::filesystem::path contentDir;
        std::filesystem::path dataDir; // empty: the usual data folder
        std::uint32_t seed = 1;
        int width = 1280;
        int height = 720;
        bool sizeGiven = false;           // --width or --height: over the remembered size
        std::string scene;                // a scene of the scene list; empty: the demo
        std::vector<std::string> filters; // image filter classes added to the main camera
        std::filesystem::path screenshot; // empty: play until the window closes
        int frames = 0;                   // 0: no limit (a screenshot needs at least 1)
        // Where the session's inputs are recorded; empty: kLastSession in the data folder
        // (the one before is kept as kLastSession + ".1"). Screenshots record nothing.
        std::filesystem::path record;
        // Plays instead of the person at the window (the autoplay bot): given the game and
        // a function that runs one frame of the window (false once the window closed or
        // the game quit), it plays and returns the exit status.
        std::function<int(GameHost&, const std::function<bool()>& frame)> driver;
        std::string origin = "window"; // what plays, for the recording's header
    };

    // The file in the data folder that keeps the last window session's inputs.
    static constexpr const char* kLastSession = "last-session.replay";

    // The process exit status: 0, or 1 after a message on standard error.
    static int run(const Options& options);
};

} // namespace kv
