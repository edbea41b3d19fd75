#pragma once

#include <cstdint>
#include <filesystem>

namespace kv {

// `korvessa --mission-sheet FILE`: one PNG with every mission's opening view in a grid of
// eight columns, each tile labelled with the mission's index, its name in missions.json and
// its level script's class. A mission the scene list lacks gets a dark, labelled tile. As
// many tiles as the mission table has entries, or the scene list has missions if more. Runs
// offscreen on the simulated clock, in a data folder of its own that goes afterwards, so the
// player's progress is never touched.
class MissionSheet {
public:
    static constexpr int kColumns = 8;
    static constexpr int kShrink = 4;

    struct Options {
        std::filesystem::path contentDir;
        std::filesystem::path file;
        std::uint32_t seed = 1;
    };

    // The process exit status: 0, or 1 after a message on standard error (a mission that
    // could not be loaded still gets its tile, and the picture is still written).
    static int run(const Options& options);
};

} // namespace kv
