/*
 * Maps a quality tier to a readable label and to a rough complexity rating, with a fallback for
 * numbers outside the enum.
 */
#include "vision/DroneVisionQualityTierExtensions.h"

namespace kv {

std::string DroneVisionQualityTierExtensions::GetDisplayName(DroneVisionQualityTier tier) {
    switch (tier) {
    case DroneVisionQualityTier::UltraLow:
        return "Ultra Low (Battery Saver)";
    case DroneVisionQualityTier::Low:
        return "Low";
    case DroneVisionQualityTier::Medium:
        return "Medium";
    case DroneVisionQualityTier::High:
        return "High / Desktop";
    }
    // A tier cast from 7, for example, shows as "7".
    return std::to_string(static_cast<std::int32_t>(tier));
}

// These ratings are separate from the cost limits that decide which modes are allowed.
int DroneVisionQualityTierExtensions::GetComplexityRating(DroneVisionQualityTier tier) {
    switch (tier) {
    case DroneVisionQualityTier::UltraLow:
        return 1;
    case DroneVisionQualityTier::Low:
        return 3;
    case DroneVisionQualityTier::Medium:
        return 6;
    case DroneVisionQualityTier::High:
        return 10;
    }
    return 5;
}

} // namespace kv
