#pragma once

#include <filesystem>
#include <functional>
#include <ostream>

namespace kv {

// Plays a recorded session back headless on its own clock (the simulated one, or the
// recorded frame lengths of a window session) from the store and data files it began with,
// and checks that it ends as it ended then: the same state hash and the same store values.
class SessionPlayer {
public:
    struct Options {
        std::filesystem::path file;
        std::filesystem::path contentDir;
        std::filesystem::path dataDir; // empty: a temporary folder
        bool logToStderr = true;
        std::function<void()> alive; // told after every frame (a hang watch)
    };
    // 0 when the replay ended in the recorded state (or the recording has no end, having
    // been cut short, and the replay ran to its last frame); 1 otherwise, with the reason on
    // `err` (another game version or content, an unreadable file, a different end).
    static int run(const Options& options, std::ostream& out, std::ostream& err);
};

} // namespace kv
