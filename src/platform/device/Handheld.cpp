/*
 * Keeps a style and a running flag as independent process-wide values and combines them when asked
 * whether the indicator shows. Starting it under the initial DontShow style shows nothing until
 * another style is set.
 */
#include "platform/device/Handheld.h"

namespace kv {

namespace {
ActivityIndicatorStyle g_style = ActivityIndicatorStyle::DontShow;
bool g_running = false;
} // namespace

void Handheld::setActivityIndicatorStyle(ActivityIndicatorStyle style) {
    g_style = style;
}

ActivityIndicatorStyle Handheld::activityIndicatorStyle() {
    return g_style;
}

void Handheld::startActivityIndicator() {
    g_running = true;
}

void Handheld::stopActivityIndicator() {
    g_running = false;
}

bool Handheld::isActivityIndicatorShown() {
    return g_running && g_style != ActivityIndicatorStyle::DontShow;
}

} // namespace kv
