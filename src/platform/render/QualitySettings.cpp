/*
 * Holds the chosen quality level and, separately, the anti-aliasing in effect. Changing the level
 * without applyExpensive leaves the anti-aliasing as it was until applyExpensiveChanges() runs.
 */
#include "platform/render/QualitySettings.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace kv {

namespace {
// These two start values have to agree with the table, or a change would be pending from the
// start.
int g_level = 2;
int g_antiAliasing = 4;
} // namespace

const std::vector<QualityLevel>& QualitySettings::levels() {
    static const std::vector<QualityLevel> table = {
        {"Low", 0, false, 0, 0.75f, 300},
        {"Medium", 2, false, 1, 1.0f, 600},
        {"High", 4, true, 2, 1.0f, 1000},
    };
    return table;
}

int QualitySettings::getQualityLevel() {
    return g_level;
}

void QualitySettings::setQualityLevel(int level, bool applyExpensive) {
    const int last = static_cast<int>(levels().size()) - 1;
    if (level < 0 || level > last) {
        Log::warning("[QualitySettings] Quality level " + std::to_string(level) +
                     " does not exist; using " + std::to_string(std::clamp(level, 0, last)));
        // Keeps g_level a valid index, which the unchecked table lookups below rely on.
        level = std::clamp(level, 0, last);
    }
    g_level = level;
    if (applyExpensive)
        applyExpensiveChanges();
}

void QualitySettings::applyExpensiveChanges() {
    g_antiAliasing = levels()[static_cast<std::size_t>(g_level)].antiAliasing;
}

bool QualitySettings::expensiveChangesPending() {
    return g_antiAliasing != levels()[static_cast<std::size_t>(g_level)].antiAliasing;
}

QualityLevel QualitySettings::current() {
    QualityLevel q = levels()[static_cast<std::size_t>(g_level)];
    // Reports what is in effect: after moving from level 2 to 0 without the expensive part, this
    // is level 0 with the earlier anti-aliasing.
    q.antiAliasing = g_antiAliasing;
    return q;
}

} // namespace kv
