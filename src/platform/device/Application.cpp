/*
 * Keeps process-wide settings in one State object that the static getters and setters share, so a
 * value set anywhere shows at the next read. Two calls do more: openURL puts an address through
 * UrlOpener's check before handing it on, and internetReachability answers from a set value or
 * from the kernel's routing tables. A quit request is just a flag here, which stays up until
 * clearQuitRequest lowers it. No lock guards this state, so callers on several threads must order
 * their calls themselves.
 */
#include "platform/device/Application.h"

#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"

#include <chrono>
#include <fstream>
#include <sstream>

namespace kv {

namespace {
struct State {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string identifier = "com.korvessa.game";
    bool quit = false;
    Application::UrlHandler urlHandler;
    // Empty lets the routing tables decide; a value overrides them, NotReachable included.
    std::optional<NetworkReachability> reachability;
    int targetFrameRate = -1;
    bool runInBackground = false;
    bool keepAwake = false;
};
// Built on first use, so another file's static initialiser can call Application at any point of
// start-up.
State& state() {
    static State s;
    return s;
}

// True when a routing table lists a default route (destination 0/0).
bool hasDefaultRoute() {
    // A table that cannot be opened gives no lines, so the search moves on to IPv6.
    std::ifstream v4("/proc/net/route");
    std::string line;
    std::getline(v4, line); // header
    while (std::getline(v4, line)) {
        std::istringstream fields(line);
        std::string iface, destination;
        if (fields >> iface >> destination && destination == "00000000")
            return true;
    }
    // Fields: destination, prefix length, source, source prefix, next hop, metric, use and
    // reference counts, flags, device.
    std::ifstream v6("/proc/net/ipv6_route");
    while (std::getline(v6, line)) {
        std::istringstream fields(line);
        std::string f[10];
        for (auto& field : f)
            fields >> field;
        // Entries on lo are passed over, since they lead nowhere outside the machine. On a short
        // line the unread fields stay empty, so the prefix test fails.
        if (f[1] == "00" && f[0].find_first_not_of('0') == std::string::npos && f[9] != "lo")
            return true;
    }
    return false;
}
} // namespace

RuntimePlatform Application::platform() {
    return state().platform;
}

void Application::setPlatform(RuntimePlatform platform) {
    state().platform = platform;
}

bool Application::isMobilePlatform() {
    return platform() == RuntimePlatform::Android || platform() == RuntimePlatform::IPhonePlayer;
}

const std::string& Application::identifier() {
    return state().identifier;
}

void Application::setIdentifier(std::string identifier) {
    state().identifier = std::move(identifier);
}

void Application::quit() {
    state().quit = true;
}

bool Application::isQuitRequested() {
    return state().quit;
}

void Application::clearQuitRequest() {
    state().quit = false;
}

bool Application::openURL(std::string_view url) {
    if (std::string why = UrlOpener::refusal(url); !why.empty()) {
        Log::warning("[Application] Refused to open the address " + UrlOpener::excerpt(url) + ": " +
                     why);
        return false;
    }
    const std::string address(url);
    const bool opened =
        state().urlHandler ? state().urlHandler(address) : UrlOpener::openWithDesktop(address);
    if (!opened)
        Log::warning("[Application] Could not open the address " + UrlOpener::excerpt(address));
    return opened;
}

void Application::setUrlHandler(UrlHandler handler) {
    state().urlHandler = std::move(handler);
}

NetworkReachability Application::internetReachability() {
    // The set value leaves the cache below untouched, so after it is cleared the first answer can
    // be up to a second old.
    if (state().reachability)
        return *state().reachability;
    // The ad code asks many times a frame: read the routing table at most once a second.
    using Clock = std::chrono::steady_clock;
    static Clock::time_point checkedAt;
    static bool checked = false;
    static bool online = false;
    const auto now = Clock::now();
    // The flag forces the first read, because a default checkedAt is the clock's epoch and could
    // itself be recent. After a read at 10.0 s, a call at 10.9 s reuses the answer and one at 11.2
    // s reads again.
    if (!checked || now - checkedAt > std::chrono::seconds(1)) {
        online = hasDefaultRoute();
        checkedAt = now;
        checked = true;
    }
    // A default route does not tell the kind of link, so every connection is reported as a local
    // network.
    return online ? NetworkReachability::ReachableViaLocalAreaNetwork
                  : NetworkReachability::NotReachable;
}

void Application::setInternetReachability(std::optional<NetworkReachability> reachability) {
    state().reachability = reachability;
}

int Application::targetFrameRate() {
    return state().targetFrameRate;
}

void Application::setTargetFrameRate(int fps) {
    state().targetFrameRate = fps;
}

bool Application::runInBackground() {
    return state().runInBackground;
}

void Application::setRunInBackground(bool run) {
    state().runInBackground = run;
}

bool Application::keepScreenAwake() {
    return state().keepAwake;
}

void Application::setKeepScreenAwake(bool awake) {
    state().keepAwake = awake;
}

} // namespace kv
