// The play bot's speed and memory over `korvessa --headless --autoplay all`, as CI runs it:
// simulated seconds (frames of the 60 fps clock) per wall second, and the process's peak
// resident memory. The baseline replays the same recorded session, so the same frames run
// without the bot deciding anything: the difference is what the bot's reading costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double seconds = 0; // wall
    long peakKb = 0;
    int status = -1;
};

// Runs the game with `args`, its output thrown away, and measures it.
Run korvessa(std::vector<std::string> args) {
    args.insert(args.begin(), KORVESSA_BINARY);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.peakKb = usage.ru_maxrss;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&files);
    return run;
}

std::filesystem::path recording() {
    return std::filesystem::temp_directory_path() / "korvessa-bench-autoplay.replay";
}

// Frames the recorded session ran: the number on its end line.
double recordedFrames() {
    std::ifstream in(recording());
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty())
            last = line;
    const auto comma = last.find(',');
    return comma == std::string::npos ? 0 : std::atof(last.c_str() + comma + 1);
}

void report(benchmark::State& state, const Run& run) {
    const double simulated = recordedFrames() / 60.0;
    state.SetIterationTime(run.seconds);
    state.counters["game s per wall s"] = run.seconds > 0 ? simulated / run.seconds : 0;
    state.counters["simulated s"] = simulated;
    state.counters["peak MB"] = static_cast<double>(run.peakKb) / 1024.0;
    state.counters["exit status"] = run.status;
}

void BM_AutoplayAll(benchmark::State& state) {
    for (auto _ : state)
        report(state,
               korvessa({"--headless", "--autoplay", "all", "--record", recording().string()}));
}
BENCHMARK(BM_AutoplayAll)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReplayOfAutoplayAll(benchmark::State& state) {
    if (!std::filesystem::exists(recording()))
        korvessa({"--headless", "--autoplay", "all", "--record", recording().string()});
    for (auto _ : state)
        report(state, korvessa({"--headless", "--replay", recording().string()}));
}
BENCHMARK(BM_ReplayOfAutoplayAll)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
