#pragma once

#include "RunMode.h"

#include <filesystem>
#include <string>

namespace kv::scenario {

// `korvessa [--headless] --scenario FILE`: plays the script on a fresh temporary data folder
// (or --data-dir when given). Exit status 0 when every expectation held; the failure, with the
// last log lines when there are any, goes to standard error.
class ScenarioMode : public RunMode {
public:
    std::string title() const override { return "--scenario"; }
    void addOptions(CLI::App& cli) override;
    bool chosen() const override { return !file_.empty(); }
    std::vector<std::string> sharedOptions() const override {
        return {"--headless", "--seed", "--content", "--data-dir"};
    }
    int run(const Shared& shared) override;

private:
    std::filesystem::path file_;
};

// The scenario run itself: on a fresh temporary data folder unless `dataDir` is given.
int runScenarioFile(const std::filesystem::path& file, const std::filesystem::path& contentDir,
                    const std::filesystem::path& dataDir, unsigned seed);

} // namespace kv::scenario
