#pragma once

#include <cstdint>
#include <string>

namespace kv {

template <class E> struct EnumNames;

// The drone feed's vision modes. The member names are what the panel shows and the logs
// write, so they are spelled as the players see them. DroneVisionManager::VisionMode names
// this same type.
enum class VisionMode : std::int32_t {
    None = 0,
    PreFilters = 1,
    NewPosterize = 2,
    ThermalVision = 3,
    BluePrint = 4,
    HSV = 5,
    Neon = 6,
    Threshold = 7,
    BrightContrastSaturation = 8,
};

template <> struct EnumNames<VisionMode> {
    static constexpr const char* names[] = {
        "None", "PreFilters", "NewPosterize", "ThermalVision",           "BluePrint",
        "HSV",  "Neon",       "Threshold",    "BrightContrastSaturation"};
};

// The member name ("ThermalVision"); the value in decimal for a value outside the enumeration.
std::string visionModeName(VisionMode mode);

} // namespace kv
