#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kv {

// The window's size and full screen, remembered between runs in
// $XDG_CONFIG_HOME/korvessa/settings.json (else ~/.config/korvessa/settings.json). Sound,
// music and sensitivity are the player's progress and stay in the store.
class WindowSettings {
public:
    static constexpr int kMinSize = 320;
    static constexpr int kMaxSize = 16384;

    int width = 1280; // the window's size when not full screen (unit: screen points)
    int height = 720;
    bool fullscreen = false;

    // The settings file by the rules above; empty when neither variable gives a folder.
    static std::filesystem::path file();
    // The defaults when the file does not exist; a value that cannot be used keeps its default
    // and adds a line to `problems` naming the file and the key.
    static WindowSettings load(const std::filesystem::path& file,
                               std::vector<std::string>& problems);
    // Writes these values, keeping whatever else the file holds; false, with `problem` naming
    // the file, when it cannot be written. The old file stays whole until the new one is.
    bool save(const std::filesystem::path& file, std::string& problem) const;
};

} // namespace kv
