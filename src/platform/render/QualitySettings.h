#pragma once

#include <string>
#include <vector>

namespace kv {

struct QualityLevel {
    std::string name;
    int antiAliasing = 0; // samples; changing it rebuilds the frame buffer (expensive)
    bool shadows = false;
    int pixelLightCount = 1;
    float renderScale = 1.0f;
    int particleBudget = 1000;
};

// The graphics quality levels 0 (Low), 1 (Medium), 2 (High); desktop starts at High.
class QualitySettings {
public:
    static const std::vector<QualityLevel>& levels();
    static int getQualityLevel();
    // Out-of-range levels are clamped with a warning. Without `applyExpensiveChanges` the
    // expensive settings (anti-aliasing) keep their old value until applyExpensiveChanges().
    static void setQualityLevel(int level, bool applyExpensiveChanges = true);
    static void applyExpensiveChanges();
    static bool expensiveChangesPending();
    // The settings in effect now.
    static QualityLevel current();
};

} // namespace kv
