#pragma once

#include <filesystem>

namespace kv {

// Where the player's files live: the --data-dir override, else $KORVESSA_DATA_DIR, else
// $XDG_DATA_HOME/korvessa, else ~/.local/share/korvessa.
class DataFolder {
public:
    // An empty path removes the override.
    static void setOverride(const std::filesystem::path& folder);
    // The folder by the rules above, without touching the disk.
    static std::filesystem::path resolve();
    // resolve(), created if needed; a folder that cannot be created is logged by name.
    static std::filesystem::path path();
};

} // namespace kv
