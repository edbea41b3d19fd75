#pragma once

namespace kv {

// The looks of the colour-preset filter; the first is the default.
enum class ColorPreset { Warm, Cold, Sepia, Vintage, Night, Matrix, Sunset, Arctic };

} // namespace kv
