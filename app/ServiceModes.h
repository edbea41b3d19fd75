#pragma once

#include "RunMode.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kv {

// The executable's server modes for the outside services:
//   --ad-server PORT           the ad server (house ads of the content folder) on a socket
//   --config-server PORT FILE  the remote settings document FILE on a socket
// Both listen on 127.0.0.1 until interrupted; one at a time.
class ServiceModes : public RunMode {
public:
    std::string title() const override { return "--ad-server or --config-server"; }
    void addOptions(CLI::App& cli) override;
    bool chosen() const override { return requested(); }
    std::vector<std::string> sharedOptions() const override { return {"--content"}; }
    std::string validate(const Shared& shared) override;
    int run(const Shared& shared) override { return run(shared.contentDir); }

    bool requested() const;
    // Runs the requested server; the exit status.
    int run(const std::filesystem::path& contentDir) const;

private:
    int adServerPort_ = 0;
    std::vector<std::string> configServer_;
};

} // namespace kv
