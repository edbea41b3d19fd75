#pragma once

#include "PlayBot.h"
#include "RunMode.h"

#include <string>
#include <vector>

namespace kv {

// `korvessa [--headless] --autoplay MISSIONS [--monkey] [--energy POLICY] [--seed S]
// [--data-dir DIR] [--record FILE] [--frames N]`: the play bot (PlayBot) or, with --monkey,
// the random soak player (MonkeyBot), from the start-up chain on a fresh data folder (a
// temporary one unless --data-dir names one). Headless on the simulated clock, or in the
// window for a person to watch.
class AutoplayMode : public RunMode {
public:
    std::string title() const override { return "--autoplay"; }
    void addOptions(CLI::App& cli) override;
    bool chosen() const override { return !missions_.empty(); }
    std::vector<std::string> sharedOptions() const override {
        return {"--headless", "--seed", "--content", "--data-dir", "--record", "--frames"};
    }
    std::string validate(const Shared& shared) override;
    std::string helpNotes(const Shared& shared) const override;
    int run(const Shared& shared) override;

    // MISSIONS as mission indices ("3", "0-9", "all": every mission of the scene list) or
    // one scene of the list played on its own ("CombatRange"); a usage problem otherwise.
    struct Selection {
        std::vector<int> missions;
        std::string scene;
        std::string problem;
    };
    static Selection select(const std::string& text, const std::filesystem::path& contentDir);

private:
    int play(GameHost& host, const std::function<bool()>& frame, const Shared& shared);

    std::string missions_;
    bool monkey_ = false;
    std::string energy_ = "refill";
    int attempts_ = 3;
    bool shop_ = false;
    bool idle_ = false;
    int fps_ = 60;
    Selection selection_;
};

} // namespace kv
