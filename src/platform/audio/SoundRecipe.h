#pragma once

#include "platform/audio/ClipLoadResult.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kv {

// Synthesises a clip from a short JSON recipe, so the game has sounds of its own:
//
//   {"length": 0.3, "sampleRate": 22050, "volume": 0.9,
//    "layers": [{"wave": "noise", "frequency": 4000, "toFrequency": 200,
//                "volume": 0.8, "start": 0, "end": 0.3, "attack": 0.005, "release": 0.25}]}
//
// `length` (seconds, up to 60) is required; each layer needs `wave` (sine, square, saw,
// triangle or noise). The frequency sweeps linearly to `toFrequency` over the layer; for noise
// it is the rate at which a new random value is drawn, so low values rumble. The envelope
// rises over `attack` seconds and falls to silence over the last `release` seconds.
// Output is mono. Bad recipes are refused with the file and the key in the message.
class SoundRecipe {
public:
    static ClipLoadResult load(const std::filesystem::path& file);
    static ClipLoadResult parse(std::string_view json, std::string name, std::string_view source);
};

} // namespace kv
