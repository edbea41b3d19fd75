/*
 * Adds the --scenario option and plays the script it names: it loads the script, builds a host on
 * a data folder, runs the script there and turns the outcome into exit code 0 or 1.
 */
#include "ScenarioMode.h"

#include "GameHost.h"
#include "ScenarioRunner.h"
#include "TemporaryFolder.h"
#include "platform/core/Log.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

namespace kv::scenario {

void ScenarioMode::addOptions(CLI::App& cli) {
    cli.add_option("--scenario", file_, "Play a scenario script headless (docs/scenarios.md)")
        ->type_name("FILE");
}

int ScenarioMode::run(const Shared& shared) {
    return runScenarioFile(file_, shared.contentDir, shared.dataDir, shared.seed);
}

int runScenarioFile(const std::filesystem::path& file, const std::filesystem::path& contentDir,
                    const std::filesystem::path& dataDir, unsigned seed) {
    ScenarioScript script = ScenarioScript::load(file.string());
    // Declared before the host so that it outlives it, as the host may have its data there.
    TemporaryFolder temporary;
    HostOptions options;
    options.contentDir = contentDir;
    options.dataDir = dataDir.empty() ? temporary.path() : dataDir;
    options.seed = seed;
    options.captureLog = true;
    options.logToStderr = false;
    if (options.dataDir.empty()) {
        std::cerr << "scenario: cannot make a temporary data folder\n";
        return 1;
    }
    std::string error;
    auto host = GameHost::create(options, error);
    if (!host) {
        std::cerr << error << "\n";
        return 1;
    }
    bool ok = false;
    {
        // The runner refers to the host; its own block ends it before finish() is called.
        ScenarioRunner runner(*host);
        ok = runner.run(script, file.string(), std::cout, std::cerr);
    }
    // A positive result from finish() fails the run even when the script itself passed.
    if (host->finish() > 0)
        ok = false;
    // Read after finish(), so lines logged while finishing are included. At most the last 30 are
    // shown: of 100 lines, those from index 70.
    const auto lines = host->log() ? host->log()->lines() : std::vector<LogLine>{};
    if (!ok && !lines.empty()) {
        std::size_t from = lines.size() > 30 ? lines.size() - 30 : 0;
        std::cerr << "  last log lines:\n";
        for (std::size_t i = from; i < lines.size(); ++i)
            std::cerr << "    [" << logLevelName(lines[i].level) << "] " << lines[i].text << "\n";
    }
    return ok ? 0 : 1;
}

} // namespace kv::scenario
