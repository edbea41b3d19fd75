/*
 * Sets the process-wide device facts and wall clock for a scripted run and changes them on
 * command. The constructor also gives the world a clock that pushes the wall clock forward by each
 * frame's length, so game time and dates move together. The facts are static settings, not
 * members, so two devices alive at once would overwrite each other, and the first one destroyed
 * would reset both.
 */
#include "ScenarioDevice.h"

#include "ScenarioValues.h"
#include "platform/core/Clock.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/device/DeviceClock.h"
#include "platform/device/SystemInfo.h"

#include <memory>

namespace kv::scenario {

namespace {
// Frames of 1/60 s, each moving the fixed wall clock by its length, so what the game times in
// real dates (app-open expiry, energy countdown, the ads' delay checks) runs with the script.
class WallClockFrames : public Clock {
public:
    // The step returned to the world is the one added to the wall clock, so 60 frames make about
    // one second on both.
    double advance() override {
        DeviceClock::advance(kFrame);
        return kFrame;
    }

private:
    static constexpr double kFrame = 1.0 / 60.0;
};
} // namespace

ScenarioDevice::ScenarioDevice(World& world) {
    // Used without a check, so kStartTime must stay a time that toWallTime() can read.
    const auto start = ScenarioValues::toWallTime(kStartTime);
    DeviceClock::setFixed(start->utc, start->utcOffsetSeconds);
    world.setClock(std::make_unique<WallClockFrames>());
    Application::setPlatform(RuntimePlatform::LinuxPlayer);
    Application::setInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    SystemInfo::setDeviceModel(std::string(kModel));
    SystemInfo::setSystemMemorySize(kMemoryMb);
    SystemInfo::setGraphicsMemorySize(kGraphicsMemoryMb);
}

ScenarioDevice::~ScenarioDevice() {
    DeviceClock::useSystemClock();
    Application::setPlatform(RuntimePlatform::LinuxPlayer);
    Application::setInternetReachability(std::nullopt);
    SystemInfo::setDeviceModel(std::nullopt);
    SystemInfo::setSystemMemorySize(std::nullopt);
    SystemInfo::setGraphicsMemorySize(0);
}

// Words are indexed and parsed values dereferenced directly, so only lines that ScenarioSyntax
// accepts may come here.
std::string ScenarioDevice::execute(const std::vector<std::string>& w) {
    if (w[0] == "clock") {
        if (w[1] == "set") {
            const auto at = ScenarioValues::toWallTime(w[2]);
            DeviceClock::setFixed(at->utc, at->utcOffsetSeconds);
        } else {
            // Moves the wall clock alone: after "clock advance 3600" dates are an hour later,
            // while the world's frame time has not moved.
            DeviceClock::advance(*ScenarioValues::toNumber(w[2]));
        }
        return {};
    }
    const std::string& what = w[1];
    if (what == "online" || what == "offline")
        Application::setInternetReachability(what == "online"
                                                 ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                 : NetworkReachability::NotReachable);
    else if (what == "memory")
        SystemInfo::setSystemMemorySize(*ScenarioValues::toInt(w[2]));
    else if (what == "graphics-memory")
        SystemInfo::setGraphicsMemorySize(*ScenarioValues::toInt(w[2]));
    else if (what == "platform")
        Application::setPlatform(*ScenarioValues::toPlatform(w[2]));
    else if (what == "model")
        SystemInfo::setDeviceModel(w[2]);
    else
        return "unknown device fact '" + what + "'";
    return {};
}

} // namespace kv::scenario
