#pragma once

#include "platform/audio/ClipLoadResult.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Reads RIFF/WAVE files with 16-bit PCM, mono or stereo. Anything else is refused with a
// message naming the file; nothing malformed is read past its end.
class WavLoader {
public:
    static ClipLoadResult load(const std::filesystem::path& file);
    // `source` names the data in messages; the clip is called `name`.
    static ClipLoadResult parse(const std::vector<std::uint8_t>& bytes, std::string name,
                                std::string_view source);
};

} // namespace kv
