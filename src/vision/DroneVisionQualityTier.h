#pragma once

#include <cstdint>
#include <string>

namespace kv {

template <class E> struct EnumNames;

// How much filter work the device can take; the cost limit of each tier is in
// DroneVisionPerformanceManager's tier table.
enum class DroneVisionQualityTier : std::int32_t { UltraLow = 0, Low = 1, Medium = 2, High = 3 };

template <> struct EnumNames<DroneVisionQualityTier> {
    static constexpr const char* names[] = {"UltraLow", "Low", "Medium", "High"};
};

class DroneVisionQualityTierExtensions {
public:
    // "Ultra Low (Battery Saver)", "Low", "Medium", "High / Desktop"; other values in decimal.
    static std::string GetDisplayName(DroneVisionQualityTier tier);
    // 1, 3, 6, 10; 5 for other values.
    static int GetComplexityRating(DroneVisionQualityTier tier);
};

} // namespace kv
