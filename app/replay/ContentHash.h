#pragma once

#include <filesystem>
#include <string>

namespace kv {

// A fingerprint of a content folder: every file's path inside it and its bytes, in path
// order. A recorded session names the content it was played with by it.
class ContentHash {
public:
    // 16 hexadecimal digits; empty when the folder cannot be read.
    static std::string of(const std::filesystem::path& contentDir);
};

} // namespace kv
