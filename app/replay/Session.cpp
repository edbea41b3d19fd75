/*
 * Describes the conditions a session runs under in a header, and puts such a header into effect on
 * a game host. Headless headers use fixed values and window headers the real device's, but both go
 * through the same apply step, so the game sees the header's device and screen either way.
 */
#include "Session.h"

#include "ContentHash.h"
#include "GameHost.h"
#include "OutsideServices.h"
#include "SessionClock.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/device/DateTime.h"
#include "platform/device/SystemInfo.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/config/HttpRemoteConfig.h"
#include "platform/ui/Screen.h"

namespace kv {

namespace {
SessionLog::Header common(std::uint32_t seed, const std::filesystem::path& contentDir,
                          std::string origin) {
    SessionLog::Header h;
    h.version = KORVESSA_VERSION;
    // Stays empty when the content folder cannot be read or holds no files.
    h.content = ContentHash::of(contentDir);
    h.origin = std::move(origin);
    h.seed = seed;
    return h;
}
} // namespace

// Everything but the seed, content and origin is constant, so a run does not depend on the machine
// or the day. Screen size, scene and filters keep the header's defaults.
SessionLog::Header Session::headless(std::uint32_t seed, const std::filesystem::path& contentDir,
                                     std::string origin) {
    SessionLog::Header h = common(seed, contentDir, std::move(origin));
    h.fps = SessionLog::kDefaultFps;
    h.startUtc = DateTime::fromParts({2027, 1, 4, 9, 0, 0}).micros;
    h.utcOffset = 0;
    h.reachability = static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork);
    h.deviceModel = "Korvessa headless";
    h.systemMemory = 4096;
    h.graphicsMemory = 1024;
    h.imageEffects = true;
    return h;
}

SessionLog::Header Session::window(std::uint32_t seed, const std::filesystem::path& contentDir,
                                   int width, int height, std::string scene,
                                   std::vector<std::string> filters) {
    SessionLog::Header h = common(seed, contentDir, "window");
    h.fps = 0;
    h.width = width;
    h.height = height;
    // These are read from the running device and stored, so that apply() can later present the
    // same device elsewhere.
    h.deviceModel = SystemInfo::deviceModel();
    h.systemMemory = SystemInfo::systemMemorySize();
    h.graphicsMemory = SystemInfo::graphicsMemorySize();
    h.imageEffects = SystemInfo::supportsImageEffects();
    h.scene = std::move(scene);
    h.filters = std::move(filters);
    return h;
}

// Needs a non-null clock and hands it to the world. The header's seed, scene and start time are
// not used here.
SessionClock& Session::apply(GameHost& host, const SessionLog::Header& header,
                             std::unique_ptr<SessionClock> clock, bool lockstep) {
    SystemInfo::setDeviceModel(header.deviceModel);
    SystemInfo::setSystemMemorySize(header.systemMemory);
    SystemInfo::setGraphicsMemorySize(header.graphicsMemory);
    SystemInfo::setSupportsImageEffects(header.imageEffects);
    Screen::setSize(header.width, header.height);
    host.services().queue().setLockstep(lockstep);
    if (lockstep)
        // Nobody is there to read a page; the address is noted instead of opened.
        Application::setUrlHandler([](const std::string& url) {
            Log::info("[Session] The page " + url + " would open in the browser");
            return true;
        });
    // Taken before the move, which empties the pointer; the returned reference is good only as
    // long as the world keeps this clock.
    SessionClock& ref = *clock;
    host.world().setClock(std::move(clock));
    return ref;
}

bool Session::loadFirstScene(GameHost& host, const std::string& scene) {
    // An empty name selects the first scene of the list, index 0.
    auto load = scene.empty() ? host.scenes().load(0) : host.scenes().load(scene);
    if (!load)
        return false;
    // The load is completed before failed() is asked, so the answer covers the whole load.
    host.scenes().finishPending();
    return !load->failed();
}

// Bare file names, without a folder.
std::vector<std::string> Session::dataFiles() {
    return {"consent.json", HttpRemoteConfig::kCacheFile};
}

} // namespace kv
