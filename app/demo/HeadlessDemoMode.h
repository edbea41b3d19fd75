#pragma once

#include "RunMode.h"

namespace kv::demo {

// `korvessa --headless [--frames N] [--seed S]`: the engine demo without a window.
class HeadlessDemoMode : public RunMode {
public:
    std::string title() const override { return "--headless (the headless demo)"; }
    void addOptions(CLI::App&) override {}
    bool chosen() const override { return false; } // the default under --headless
    std::vector<std::string> sharedOptions() const override {
        return {"--headless", "--frames", "--seed"};
    }
    int run(const Shared& shared) override;
};

} // namespace kv::demo
