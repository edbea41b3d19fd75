// The whole game headless, as the scenario runner and the headless demo run it (the store on
// disk, scenes, input, interface, physics and every game component on the 60 frames per second
// simulated clock), on the combat range and on every mission scene: how many seconds of game
// time one second of this machine plays. Nobody touches the screen, so the figure is the cost
// of the game going on by itself: enemies patrolling and firing, the HUD, the mission logic.
#include "BenchSupport.h"
#include "GameHost.h"
#include "platform/core/World.h"
#include "platform/scene/SceneList.h"
#include "platform/scene/SceneLoader.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace kv {
namespace {

std::filesystem::path contentDir() {
    return KORVESSA_CONTENT_DIR;
}

void headless(benchmark::State& state, const std::string& scene) {
    HostOptions options;
    options.contentDir = contentDir();
    options.dataDir = std::filesystem::temp_directory_path() /
                      ("korvessa-bench-game-" + std::to_string(::getpid()));
    options.logToStderr = false;
    std::string error;
    auto host = GameHost::create(options, error);
    if (!host) {
        state.SkipWithError(error.c_str());
        return;
    }
    host->scenes().load(scene);
    host->scenes().finishPending();
    // Past the opening: the rig has come down and the units are on their way.
    for (int i = 0; i < bench::sized(240, 30); ++i)
        host->world().frame();
    const double gameBefore = host->world().time().unscaledTime;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state)
        host->world().frame();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double game = host->world().time().unscaledTime - gameBefore;
    state.counters["game s per wall s"] = wall > 0.0 ? game / wall : 0.0;
    state.counters["objects"] = static_cast<double>(host->world().objectCount());
    host.reset();
    std::filesystem::remove_all(options.dataDir);
}

const bool registered = bench::registerAtStart([] {
    ContentProblems ignored; // the content check reports them
    const SceneList list = SceneList::read(contentDir(), ignored);
    for (const SceneEntry& entry : list.entries()) {
        // The combat range and the missions (from position 3 on, below the test ranges).
        const bool mission = entry.position >= 3 && entry.position < 1000;
        if (!mission && entry.name != "CombatRange")
            continue;
        benchmark::RegisterBenchmark(
            ("Game/" + entry.name).c_str(),
            [name = entry.name](benchmark::State& s) { headless(s, name); })
            ->Iterations(bench::sized(600, 30))
            ->Unit(benchmark::kMicrosecond);
    }
});

} // namespace
} // namespace kv
