/*
 * Declares the run mode that checks a content folder and ends.
 */
#pragma once

#include "RunMode.h"

namespace kv {

// `korvessa --check-content [DIR]`: see ContentCheck.
class ContentCheckMode : public RunMode {
public:
    std::string title() const override { return "--check-content"; }
    void addOptions(CLI::App& cli) override;
    bool chosen() const override;
    std::vector<std::string> sharedOptions() const override { return {"--content"}; }
    // Valid after parsing: with a folder given, the run goes on even when no installed content was
    // found.
    bool needsContent() const override { return dir_.empty(); }
    int run(const Shared& shared) override;

private:
    // Owned by the CLI::App; set in addOptions.
    CLI::Option* option_ = nullptr;
    std::string dir_;
};

} // namespace kv
