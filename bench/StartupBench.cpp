// Start-up: from nothing to the first frame of the menu a player can press, headless (a game on
// the simulated clock, in this process and as a cold process of its own) and in a window
// offscreen (SDL window, GL context, renderer, each frame drawn and finished). The start-up scenes'
// own waits (the splash, the loading screen's five seconds) are skipped, each scene loaded and
// given one frame: the figure is the work, not the timers. Baseline: reading and parsing the files
// those scenes read with the JSON library alone.
//
// Mission load: mission 0 loaded in the background from the menu, as its loading panel shows
// it, from the request to the mission scene active; the counters split it into the reading and
// parsing (off the main thread) and the frame that builds and switches. Baseline: parsing the
// mission's files alone.
#include "GameHost.h"
#include "LayoutCheck.h"
#include "frontend/FrameRenderer.h"
#include "frontend/Window.h"
#include "game/ProgressKeys.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Screen.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

namespace kv {
namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path content() {
    return KORVESSA_CONTENT_DIR;
}

struct ScratchFolder {
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korvessa-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

std::unique_ptr<GameHost> startHost(const std::filesystem::path& data, bool realClock) {
    // A later start has the ad platform's consent too: without its record the first-start
    // consent form arrives from the ad server, on a real clock as soon as the answer is in,
    // and covers the menu or not depending on how fast the chain ran.
    std::ofstream(data / "consent.json")
        << R"({"device": "0123456789abcdef0123456789abcdef", "status": 3, "consent": true})"
        << "\n";
    HostOptions o;
    o.contentDir = content();
    o.dataDir = data;
    o.realClock = realClock;
    o.logToStderr = false;
    std::string error;
    auto host = GameHost::create(o, error);
    if (host) {
        // A later start: consent given, the rating popup seen.
        Prefs::setInt(keys::ConsentAd, 1);
        Prefs::setInt(keys::Popsupmenu, 1);
    }
    return host;
}

bool menuIsPressable() {
    for (GameObject* o : LayoutCheck::pressable())
        if (o->name() == "PlayButton")
            return true;
    return false;
}

// The chain 0 -> 1 -> 2, one frame each; `render` draws and finishes each frame.
template <class Render> void throughTheChain(GameHost& host, Render render) {
    for (int position : {0, 1, 2}) {
        host.scenes().load(position);
        host.scenes().finishPending();
        host.world().frame();
        render();
    }
}

void BM_StartToMenuHeadless(benchmark::State& state) {
    ScratchFolder data;
    bool pressable = true;
    for (auto _ : state) {
        auto host = startHost(data.path, false);
        if (!host) {
            state.SkipWithError("the game did not start");
            return;
        }
        Screen::setSize(1280, 720);
        throughTheChain(*host, [] {});
        state.PauseTiming();
        pressable = pressable && SceneManager::activeScene().name == "Menu" && menuIsPressable();
        host->finish();
        host.reset();
        state.ResumeTiming();
    }
    if (!pressable)
        state.SkipWithError("the menu was not ready to press");
}
BENCHMARK(BM_StartToMenuHeadless)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartToMenuWindow(benchmark::State& state) {
    ScratchFolder data;
    bool pressable = true;
    for (auto _ : state) {
        auto window = Window::openOffscreen(1280, 720);
        if (!window) {
            state.SkipWithError("no OpenGL ES 3.0 context");
            return;
        }
        auto host = startHost(data.path, true);
        if (!host) {
            state.SkipWithError("the game did not start");
            return;
        }
        Screen::setSize(window->drawableWidth(), window->drawableHeight());
        auto& renderer = host->world().emplaceSubsystem(std::make_unique<FrameRenderer>(
            content(), window->drawableWidth(), window->drawableHeight()));
        (void)renderer;
        throughTheChain(*host, [&] {
            glFinish();
            window->swap();
        });
        state.PauseTiming();
        pressable = pressable && SceneManager::activeScene().name == "Menu" && menuIsPressable();
        host->finish();
        host.reset(); // GL objects go while the context is there
        window.reset();
        state.ResumeTiming();
    }
    if (!pressable)
        state.SkipWithError("the menu was not ready to press");
}
BENCHMARK(BM_StartToMenuWindow)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The same from a cold process: the executable started with a script that walks the chain a
// frame a scene and ends on the menu, to its exit.
void BM_StartToMenuProcess(benchmark::State& state) {
    ScratchFolder scratch;
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto binary = self.parent_path() / "korvessa";
    const auto script = scratch.path / "chain.scn";
    std::ofstream(script) << "store set-int ConsentAd 1\nstore set-int Popsupmenu 1\n"
                             "load 0\nframes 1\nload 1\nframes 1\nload 2\nframes 1\n"
                             "expect scene Menu\n";
    const std::string command = "'" + binary.string() + "' --headless --data-dir '" +
                                scratch.path.string() + "' --scenario '" + script.string() +
                                "' >/dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the game did not reach the menu");
            return;
        }
}
BENCHMARK(BM_StartToMenuProcess)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void parseAll(benchmark::State& state, const std::vector<std::string>& files) {
    std::size_t bytes = 0;
    for (auto _ : state)
        for (const std::string& f : files) {
            const std::string text = slurp(content() / f);
            bytes += text.size();
            benchmark::DoNotOptimize(nlohmann::json::parse(text));
        }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// Every file the chain reads: its three scenes, the scene list and the templates they place.
void BM_Baseline_ParseStartupFiles(benchmark::State& state) {
    std::vector<std::string> files{"scenes.json",      "scenes/Startup.json", "scenes/Loading.json",
                                   "scenes/Menu.json", "materials.json",      "sprites.json"};
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(content() / "templates", ec))
        files.push_back("templates/" + f.path().filename().string());
    parseAll(state, files);
}
BENCHMARK(BM_Baseline_ParseStartupFiles)->Unit(benchmark::kMillisecond);

void BM_MissionLoad(benchmark::State& state) {
    ScratchFolder data;
    auto host = startHost(data.path, false);
    if (!host) {
        state.SkipWithError("the game did not start");
        return;
    }
    Prefs::setFloat(keys::Energy, 1.0f);
    double parse = 0, build = 0;
    for (auto _ : state) {
        state.PauseTiming();
        host->scenes().load("Menu");
        host->scenes().finishPending();
        host->world().runFrames(2);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        auto load = SceneManager::loadSceneAsync(3);
        while (load->progress() < 0.9f && !load->isDone())
            std::this_thread::yield();
        const auto t1 = Clock::now();
        while (!load->isDone())
            host->world().frame();
        const auto t2 = Clock::now();
        parse += std::chrono::duration<double, std::milli>(t1 - t0).count();
        build += std::chrono::duration<double, std::milli>(t2 - t1).count();
        if (load->failed()) {
            state.SkipWithError("mission 0 did not load");
            break;
        }
    }
    state.counters["read+parse ms"] = benchmark::Counter(parse, benchmark::Counter::kAvgIterations);
    state.counters["build+switch ms"] =
        benchmark::Counter(build, benchmark::Counter::kAvgIterations);
    host->finish();
}
BENCHMARK(BM_MissionLoad)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Baseline_ParseMissionFiles(benchmark::State& state) {
    parseAll(state, {"scenes/Mission0.json"});
}
BENCHMARK(BM_Baseline_ParseMissionFiles)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kv
