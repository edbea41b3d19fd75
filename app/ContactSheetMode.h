#pragma once

#include "RunMode.h"

#include <filesystem>

namespace kv {

// `--contact-sheet FILE [--scene NAME]`: the scene's drone feed in every vision mode on one PNG.
class ContactSheetMode : public RunMode {
public:
    std::string title() const override { return "--contact-sheet"; }
    void addOptions(CLI::App& cli) override;
    bool chosen() const override { return !file_.empty(); }
    std::vector<std::string> sharedOptions() const override {
        return {"--scene", "--seed", "--content", "--data-dir"};
    }
    std::string validate(const Shared& shared) override;
    int run(const Shared& shared) override;

private:
    std::filesystem::path file_;
};

} // namespace kv
