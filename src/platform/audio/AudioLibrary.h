#pragma once

#include <filesystem>

namespace kv {

// Loads every sound of a content folder (recipes `*.json`, recordings `*.wav`) into
// Assets<AudioClip> under the file's stem. A file that cannot be read is logged as an error
// naming it and skipped; the others still load.
class AudioLibrary {
public:
    // Returns the number of clips registered.
    static int loadFolder(const std::filesystem::path& folder);
};

} // namespace kv
