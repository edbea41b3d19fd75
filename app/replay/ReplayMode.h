#pragma once

#include "RunMode.h"

#include <filesystem>

namespace kv {

// `korvessa --headless --replay FILE [--data-dir DIR]`: plays a recorded session back (see
// SessionPlayer) and prints its end state.
class ReplayMode : public RunMode {
public:
    std::string title() const override { return "--replay"; }
    void addOptions(CLI::App& cli) override;
    bool chosen() const override { return !file_.empty(); }
    std::vector<std::string> sharedOptions() const override {
        return {"--headless", "--content", "--data-dir"};
    }
    std::string validate(const Shared& shared) override;
    int run(const Shared& shared) override;

private:
    std::filesystem::path file_;
};

} // namespace kv
