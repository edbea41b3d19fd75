#pragma once

#include <cstdint>

namespace kv {

template <class E> struct EnumNames;

// How much filter work the device can take; the cost limit of each tier is in
// DroneVisionPerformanceManager's tier table.
enum class DroneVisionQualityTier : std::int32_t { UltraLow = 0, Low = 1, Medium = 2, High = 3 };

template <> struct EnumNames<DroneVisionQualityTier> {
    static constexpr const char* names[] = {"UltraLow", "Low", "Medium", "High"};
};

} // namespace kv
