#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace kv {

// The executable's server modes for the outside services:
//   --ad-server PORT           the ad server (house ads of the content folder) on a socket
//   --config-server PORT FILE  the remote settings document FILE on a socket
// Both listen on 127.0.0.1 until interrupted.
class ServiceModes {
public:
    void addOptions(CLI::App& cli);
    bool requested() const;
    // Runs the requested server; the exit status.
    int run(const std::filesystem::path& contentDir) const;

private:
    int adServerPort_ = 0;
    std::vector<std::string> configServer_;
};

} // namespace kv
