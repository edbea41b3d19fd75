#pragma once

namespace kv {

template <class E> struct EnumNames;

// The looks of the colour-preset filter; the first is the default.
enum class ColorPreset { Warm, Cold, Sepia, Vintage, Night, Matrix, Sunset, Arctic };

template <> struct EnumNames<ColorPreset> {
    static constexpr const char* names[] = {"Warm",  "Cold",   "Sepia",  "Vintage",
                                            "Night", "Matrix", "Sunset", "Arctic"};
};

} // namespace kv
