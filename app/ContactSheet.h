#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace kv {

// `korvessa --contact-sheet FILE [--scene NAME]`: one PNG with the scene's drone feed in all
// nine vision modes (None first), three by three, each tile labelled with the mode's display
// name, so the looks can be compared at a glance. Runs offscreen on the simulated clock.
class ContactSheet {
public:
    static constexpr const char* kDefaultScene = "VisionRange";

    struct Options {
        std::filesystem::path contentDir;
        std::filesystem::path dataDir; // empty: the usual data folder
        std::filesystem::path file;
        std::string scene; // empty: kDefaultScene
        std::uint32_t seed = 1;
    };

    // The process exit status: 0, or 1 after a message on standard error.
    static int run(const Options& options);
};

} // namespace kv
