#pragma once

#include "platform/device/NetworkReachability.h"
#include "platform/device/RuntimePlatform.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// The running application and what it asks of the device. Values a test needs to choose
// (platform, reachability, the address opener) are settable; otherwise the desktop's own.
class Application {
public:
    static RuntimePlatform platform();
    static void setPlatform(RuntimePlatform platform);
    static bool isMobilePlatform();

    static const std::string& identifier();
    static void setIdentifier(std::string identifier);

    // Asks the main loop to end after the current frame.
    static void quit();
    static bool isQuitRequested();
    static void clearQuitRequest();

    // Opens an address in the browser or the store. Addresses UrlOpener refuses are not
    // opened and are logged as a warning; returns whether the address was handed over.
    static bool openURL(std::string_view url);
    // Receives the allowed addresses instead of the desktop opener (tests); null restores it.
    using UrlHandler = std::function<bool(const std::string& url)>;
    static void setUrlHandler(UrlHandler handler);

    // The desktop reports a local network while the system has a default route.
    static NetworkReachability internetReachability();
    // A fixed answer for tests; nullopt reads the system again.
    static void setInternetReachability(std::optional<NetworkReachability> reachability);

    static int targetFrameRate();
    static void setTargetFrameRate(int fps); // -1: the platform default
    static bool runInBackground();
    static void setRunInBackground(bool run);
    // Never let the screen dim or lock while the game runs.
    static bool keepScreenAwake();
    static void setKeepScreenAwake(bool awake);
};

} // namespace kv
