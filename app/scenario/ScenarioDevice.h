#pragma once

#include <string>
#include <vector>

namespace kv {
class World;
}

namespace kv::scenario {

// The device a scripted run plays on, the same on every machine: a desktop player with
// 4096 MB of memory and 1024 MB of graphics memory, on a local network, whose wall clock
// starts at kStartTime (UTC, which is also its local time) and moves with the simulated frames.
// Commands (see docs/scenarios.md):
//   clock set ISO-TIME | clock advance SECONDS
//   device online|offline | memory MB | graphics-memory MB | platform NAME | model NAME
class ScenarioDevice {
public:
    static constexpr const char* kStartTime = "2026-03-02T09:00:00Z";
    static constexpr const char* kModel = "Scenario Device";
    static constexpr int kMemoryMb = 4096;
    static constexpr int kGraphicsMemoryMb = 1024;

    // Fixes the device facts and the wall clock, and makes the world's frames move the clock.
    explicit ScenarioDevice(World& world);
    // Gives the process the machine's own facts and clock again.
    ~ScenarioDevice();
    ScenarioDevice(const ScenarioDevice&) = delete;
    ScenarioDevice& operator=(const ScenarioDevice&) = delete;

    // Empty when the command worked, else why not. The words have the shape ScenarioSyntax
    // checks.
    std::string execute(const std::vector<std::string>& words);
};

} // namespace kv::scenario
