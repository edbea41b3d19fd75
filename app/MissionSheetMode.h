#pragma once

#include "RunMode.h"

#include <filesystem>

namespace kv {

// `--mission-sheet FILE`: every mission's opening view, labelled, on one PNG.
class MissionSheetMode : public RunMode {
public:
    std::string title() const override { return "--mission-sheet"; }
    void addOptions(CLI::App& cli) override;
    bool chosen() const override { return !file_.empty(); }
    std::vector<std::string> sharedOptions() const override { return {"--seed", "--content"}; }
    int run(const Shared& shared) override;

private:
    std::filesystem::path file_;
};

} // namespace kv
