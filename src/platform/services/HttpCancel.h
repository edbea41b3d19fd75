#pragma once

#include <atomic>

namespace kv {

// Ends HTTP exchanges from another thread: once cancelled, every exchange that waits on it
// (resolving, connecting, sending, reading) returns at once, and later ones do not start.
// The owners of service threads cancel before they join them, so quitting never waits on
// the network.
class HttpCancel {
public:
    HttpCancel();
    ~HttpCancel();
    HttpCancel(const HttpCancel&) = delete;
    HttpCancel& operator=(const HttpCancel&) = delete;

    void cancel();
    bool cancelled() const { return cancelled_.load(); }
    // Readable once cancelled: waiting code polls it beside its socket.
    int fd() const { return fd_; }

private:
    int fd_ = -1;
    std::atomic<bool> cancelled_{false};
};

} // namespace kv
