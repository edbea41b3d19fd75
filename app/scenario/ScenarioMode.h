#pragma once

#include <filesystem>
#include <string>

namespace kv::scenario {

// `korvessa --headless --scenario FILE`: plays the script on a fresh temporary data folder
// (or `dataDir` when given) and returns the exit status: 0 when every expectation held.
int runScenarioFile(const std::filesystem::path& file, const std::filesystem::path& contentDir,
                    const std::filesystem::path& dataDir, unsigned seed);

} // namespace kv::scenario
