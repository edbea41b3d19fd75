#pragma once

#include "platform/core/CaptureLogSink.h"
#include "platform/core/World.h"
#include "platform/services/analytics/MemoryAnalytics.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace kv {

class EventSystem;
class InputSystem;
class OutsideServices;
class SceneLoader;
class SqliteStore;

struct HostOptions {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir; // empty: the usual data folder
    std::uint32_t seed = 1;
    bool realClock = false;  // the window; headless runs use the simulated clock
    bool captureLog = false; // keep log lines in memory (scenario runs)
    bool logToStderr = true;
};

// One running game: the world and every engine part wired into its frame (store, scenes,
// input and interface, audio, analytics, physics). The window, headless runs and the
// scenario runner all start the game through it.
class GameHost {
public:
    // Null with `error` set when the game cannot start (the data folder is in use).
    static std::unique_ptr<GameHost> create(const HostOptions& options, std::string& error);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    World& world() { return *world_; }
    SceneLoader& scenes() { return *scenes_; }
    InputSystem& input() { return *input_; }
    EventSystem& events() { return *events_; }
    SqliteStore& store() { return *store_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    // Every event reported during the run.
    const MemoryAnalytics& analytics() const { return *memoryAnalytics_; }
    // Ad networks, remote settings and their main-thread queue.
    OutsideServices& services() { return *services_; }
    // Lines logged during the run (only with captureLog).
    CaptureLogSink* log() const { return capture_.get(); }
    // Ends the run: the objects go (their last writes reach the store), then the store
    // closes. Returns how many writes could not be saved; with any, a line on standard error
    // says how many and why. Called again, it does nothing and returns 0.
    std::size_t finish();

private:
    GameHost() = default;

    std::filesystem::path dataFolder_;
    std::unique_ptr<SqliteStore> store_;
    bool finished_ = false;
    std::unique_ptr<World> world_;
    SceneLoader* scenes_ = nullptr;
    InputSystem* input_ = nullptr;
    EventSystem* events_ = nullptr;
    std::unique_ptr<OutsideServices> services_;
    std::shared_ptr<MemoryAnalytics> memoryAnalytics_;
    std::shared_ptr<CaptureLogSink> capture_;
    std::vector<std::shared_ptr<LogSink>> sinks_;
};

} // namespace kv
