#include "ContentCheck.h"
#include "NotifierMode.h"
#include "ServiceModes.h"
#include "WindowedGame.h"
#include "demo/HeadlessDemo.h"
#include "scenario/ScenarioMode.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (kv::NotifierMode::requested(argc, argv))
        return kv::NotifierMode::run(argc, argv);
    CLI::App cli{"Korvessa"};
    bool headless = false;
    int frames = 600;
    std::uint32_t seed = 1;
    cli.add_flag("--headless", headless, "Run without a window on the simulated clock");
    auto* framesOption =
        cli.add_option("--frames", frames, "Frames to run (headless, or before a screenshot)")
            ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", seed, "Seed of the random generator");
    std::string contentDir = KORVESSA_CONTENT_DIR;
    cli.add_option("--content", contentDir, "Content folder");
    std::string checkDir;
    auto* check = cli.add_option("--check-content", checkDir,
                                 "Check every scene and template of the content folder")
                      ->expected(0, 1);
    std::string scenarioFile;
    cli.add_option("--scenario", scenarioFile, "Play a scenario script (with --headless)");
    std::string dataDir;
    cli.add_option("--data-dir", dataDir, "Folder of the saved progress, logs and reports");
    kv::WindowedGame::Options window;
    cli.add_option("--screenshot", window.screenshot,
                   "Write a PNG of the window after --frames frames and end (works offscreen)");
    cli.add_option("--scene", window.scene, "Scene to open in the window (default: the demo)");
    cli.add_option("--width", window.width, "Window width in pixels")->check(CLI::PositiveNumber);
    cli.add_option("--height", window.height, "Window height in pixels")
        ->check(CLI::PositiveNumber);
    cli.add_option("--filter", window.filters, "Image filter class for the main camera (repeat)");
    kv::ServiceModes services;
    services.addOptions(cli);
    CLI11_PARSE(cli, argc, argv);

    if (services.requested())
        return services.run(contentDir);

    if (*check)
        return kv::ContentCheck::report(checkDir.empty() ? contentDir : checkDir, std::cout);

    if (!scenarioFile.empty())
        return kv::scenario::runScenarioFile(scenarioFile, contentDir, dataDir, seed);

    if (!headless) {
        window.contentDir = contentDir;
        window.dataDir = dataDir;
        window.seed = seed;
        window.frames = *framesOption ? frames : 0;
        return kv::WindowedGame::run(window);
    }

    std::fputs(kv::demo::runHeadlessDemo(frames, seed).c_str(), stdout);
    return 0;
}
