// The windowed game, offscreen at 1280 x 720 on this machine's GL, as WindowedGame draws it (a
// GameHost with the FrameRenderer in its frame):
//
// Window/CombatRange: the combat range's whole frame (game, scene, filters, interface, GPU
// work included), with culling and without it in turns, so a busy machine weighs on both
// alike; the counters give the medians of the frame and of the main thread's own time (the
// game and the GL calls, where the vertices are worked on by a software GL; its rasterising
// threads are left out), their ratios and what was in view.
//
// Window/PeakMemory/<scene>: the peak resident memory of a process that opens the window and
// plays the scene for a while, and of one that opens it with no scene at all: what the scene
// adds above an empty window. Each runs in a process of its own (this benchmark program again,
// with KORVESSA_PEAK_PROBE naming the scene), so nothing measured before counts.
#include "BenchSupport.h"
#include "GameHost.h"
#include "frontend/FrameRenderer.h"
#include "frontend/Window.h"
#include "platform/core/World.h"
#include "platform/scene/SceneList.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Screen.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace kv {
namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

std::filesystem::path contentDir() {
    return KORVESSA_CONTENT_DIR;
}

// A game on the window's renderer, with `scene` loaded (none: an empty world).
struct WindowedHost {
    std::unique_ptr<Window> window;
    std::unique_ptr<GameHost> host;
    FrameRenderer* renderer = nullptr;
    std::filesystem::path data;
    std::string error;

    explicit WindowedHost(const std::string& scene) {
        window = Window::openOffscreen(kW, kH);
        if (!window) {
            error = "no OpenGL ES 3.0 context";
            return;
        }
        HostOptions options;
        options.contentDir = contentDir();
        options.dataDir = data = std::filesystem::temp_directory_path() /
                                 ("korvessa-bench-window-" + std::to_string(::getpid()));
        options.logToStderr = false;
        host = GameHost::create(options, error);
        if (!host)
            return;
        Screen::setSize(kW, kH);
        renderer = &host->world().emplaceSubsystem(
            std::make_unique<FrameRenderer>(options.contentDir, kW, kH));
        if (!scene.empty()) {
            host->scenes().load(scene);
            host->scenes().finishPending();
        }
    }
    ~WindowedHost() {
        host.reset();
        std::filesystem::remove_all(data);
    }
    // The frame's real time, and the main thread's own time in it (unit: milliseconds).
    struct Times {
        double frame, thread;
    };
    Times frame() {
        const auto begin = std::chrono::steady_clock::now();
        const double cpu = threadMs();
        host->world().frame();
        glFinish(); // the GPU's work counts, not only the calls
        return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                    .count(),
                threadMs() - cpu};
    }
    static double threadMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void combatRangeWindow(benchmark::State& state) {
    WindowedHost w("CombatRange");
    if (!w.host) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    SceneRenderer& scene = w.renderer->scene();
    for (int i = 0; i < bench::sized(120, 10); ++i) // shaders built, the rig at its place
        w.frame();
    std::vector<double> on, off, onThread, offThread;
    SceneRenderer::Counts counts;
    int turn = 0;
    for (auto _ : state) {
        // Each iteration draws two frames of the game, the order turning each time.
        for (int k = 0; k < 2; ++k) {
            const bool culling = (turn + k) % 2 == 0;
            scene.setCulling(culling);
            const WindowedHost::Times t = w.frame();
            (culling ? on : off).push_back(t.frame);
            (culling ? onThread : offThread).push_back(t.thread);
            if (culling)
                counts = scene.counts();
        }
        ++turn;
    }
    scene.setCulling(true);
    state.counters["culled_ms"] = median(on);
    state.counters["all_ms"] = median(off);
    state.counters["culled_ratio"] = median(off) > 0 ? median(on) / median(off) : 0.0;
    state.counters["culled_thread_ms"] = median(onThread);
    state.counters["all_thread_ms"] = median(offThread);
    state.counters["culled_thread_ratio"] =
        median(offThread) > 0 ? median(onThread) / median(offThread) : 0.0;
    state.counters["parts"] = counts.parts;
    state.counters["parts_drawn"] = counts.partsDrawn;
    state.counters["vertices"] = static_cast<double>(counts.vertices);
    state.counters["vertices_drawn"] = static_cast<double>(counts.verticesDrawn);
}

// The peak resident memory of this process so far (unit: MB; negative when unknown).
double ownPeakMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0; // (the kernel gives kB)
    return -1.0;
}

// The child's side: open the window, play the scene, write the peak memory to the file named
// by KORVESSA_PEAK_FILE. (The parent cannot take it from wait4: a child started by
// posix_spawn counts the parent's memory as its own until it runs the new program.)
void peakMemoryProbe(benchmark::State& state) {
    {
        WindowedHost w(std::getenv("KORVESSA_PEAK_PROBE"));
        if (!w.host) {
            state.SkipWithError(w.error.c_str());
            return;
        }
        for (auto _ : state)
            w.frame();
    }
    if (const char* file = std::getenv("KORVESSA_PEAK_FILE"))
        std::ofstream(file) << ownPeakMb();
}

// Runs the probe for `scene` in a process of its own; its peak resident memory in MB, or a
// negative number when it failed.
double probePeakMb(const std::string& scene) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--benchmark_filter=^PeakMemoryProbe";
    char* argv[] = {self.data(), filter.data(), nullptr};
    const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                      ("korvessa-bench-peak-" + std::to_string(::getpid()));
    std::filesystem::remove(out);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).substr(0, 14) != "KORVESSA_PEAK_")
            env.emplace_back(*e);
    env.push_back("KORVESSA_PEAK_PROBE=" + scene);
    env.push_back("KORVESSA_PEAK_FILE=" + out.string());
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1.0;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    double peak = -1.0;
    std::ifstream(out) >> peak;
    std::filesystem::remove(out);
    return peak;
}

void peakMemory(benchmark::State& state, const std::string& scene) {
    double peak = 0.0, empty = 0.0;
    for (auto _ : state) {
        peak = probePeakMb(scene);
        empty = probePeakMb("");
    }
    if (peak < 0.0 || empty < 0.0) {
        state.SkipWithError("the probe process failed");
        return;
    }
    state.counters["peak MB"] = peak;
    state.counters["empty window MB"] = empty;
    state.counters["above empty MB"] = peak - empty;
}

const bool registered = bench::registerAtStart([] {
    if (std::getenv("KORVESSA_PEAK_PROBE")) {
        benchmark::RegisterBenchmark("PeakMemoryProbe", peakMemoryProbe)
            ->Iterations(bench::sized(180, 20));
        return;
    }
    benchmark::RegisterBenchmark("Window/CombatRange", combatRangeWindow)
        ->Iterations(bench::sized(60, 3))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    ContentProblems ignored; // the content check reports them
    const SceneList list = SceneList::read(contentDir(), ignored);
    for (const SceneEntry& entry : list.entries())
        if ((entry.position >= 3 && entry.position < 1000) || entry.name == "CombatRange")
            benchmark::RegisterBenchmark(
                ("Window/PeakMemory/" + entry.name).c_str(),
                [name = entry.name](benchmark::State& s) { peakMemory(s, name); })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
});

} // namespace
} // namespace kv
