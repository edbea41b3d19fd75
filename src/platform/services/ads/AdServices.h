#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace kv {

class AdPresenter;
class AdServer;
class AdmobClient;
class MainThreadQueue;
class MaxClient;
class RewardRecovery;

// The two ad network clients of this desktop build, each with its own thread, talking to one
// ad server: the embedded one (the house ads of content/ads/, no socket) unless an address is
// set. Installs them into AdNetworks while it lives. At start it settles the rewards an
// earlier run left unpaid (RewardRecovery).
class AdServices {
public:
    struct Options {
        std::string serverAddress; // "http://host:port"; empty: the embedded server
        std::filesystem::path contentDir;
        std::filesystem::path dataFolder; // the consent record; empty: memory only
        std::chrono::milliseconds timeout{5000};
    };

    // Null with `error` set when the embedded server's content cannot be read.
    static std::unique_ptr<AdServices> start(const Options& options,
                                             std::shared_ptr<AdPresenter> presenter,
                                             std::shared_ptr<MainThreadQueue> queue,
                                             std::string& error);
    // Over a server already made (tests give theirs).
    static std::unique_ptr<AdServices> start(std::shared_ptr<AdServer> server,
                                             const Options& options,
                                             std::shared_ptr<AdPresenter> presenter,
                                             std::shared_ptr<MainThreadQueue> queue);
    ~AdServices();

    MaxClient& max() { return *max_; }
    AdmobClient& admob() { return *admob_; }
    // The embedded server, or null when the clients talk to an address.
    AdServer* embeddedServer() const { return server_.get(); }

private:
    AdServices() = default;
    std::shared_ptr<AdServer> server_;
    std::shared_ptr<MaxClient> max_;
    std::shared_ptr<AdmobClient> admob_;
    std::unique_ptr<RewardRecovery> recovery_;
};

} // namespace kv
