#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kv {

// Writes RGBA8 pictures as PNG files.
class PngWriter {
public:
    // `rgba` holds width * height pixels with row 0 at the bottom (as GL reads them back).
    // False, with an error naming the file, when it cannot be written.
    static bool write(const std::filesystem::path& file, int width, int height,
                      const std::vector<std::uint8_t>& rgba);
};

} // namespace kv
