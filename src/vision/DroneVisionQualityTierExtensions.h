#pragma once

#include "vision/DroneVisionQualityTier.h"

#include <string>

namespace kv {

class DroneVisionQualityTierExtensions {
public:
    // "Ultra Low (Battery Saver)", "Low", "Medium", "High / Desktop"; other values in decimal.
    static std::string GetDisplayName(DroneVisionQualityTier tier);
    // 1, 3, 6, 10; 5 for other values.
    static int GetComplexityRating(DroneVisionQualityTier tier);
};

} // namespace kv
