#pragma once

namespace kv {

enum class ActivityIndicatorStyle { DontShow, Large, InversedLarge, Small, InversedSmall };

// The device's busy indicator; the window draws it while it runs.
class Handheld {
public:
    static void setActivityIndicatorStyle(ActivityIndicatorStyle style);
    static ActivityIndicatorStyle activityIndicatorStyle();
    static void startActivityIndicator();
    static void stopActivityIndicator();
    // Running and of a style that shows.
    static bool isActivityIndicatorShown();
};

} // namespace kv
