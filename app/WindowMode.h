#pragma once

#include "RunMode.h"
#include "WindowedGame.h"

namespace kv {

// The default run: the game in a window, or with --screenshot one picture taken offscreen.
class WindowMode : public RunMode {
public:
    std::string title() const override { return "the window"; }
    void addOptions(CLI::App& cli) override;
    bool chosen() const override { return false; } // the default, never asked for by name
    std::vector<std::string> sharedOptions() const override {
        return {"--frames", "--seed", "--content", "--data-dir", "--scene", "--record"};
    }
    std::string validate(const Shared& shared) override;
    std::string helpNotes(const Shared& shared) const override;
    int run(const Shared& shared) override;

    // Names --scene accepts: the demo and the scene list's scenes.
    static std::vector<std::string> sceneNames(const std::filesystem::path& contentDir);
    // A usage problem with --scene (one of sceneNames), or empty.
    static std::string validateScene(const Shared& shared);
    // Names --filter accepts: the image filter classes.
    static std::vector<std::string> filterNames();

private:
    WindowedGame::Options options_;
    CLI::Option* width_ = nullptr;
    CLI::Option* height_ = nullptr;
};

} // namespace kv
