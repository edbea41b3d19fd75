#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kv::test {

// A loopback TCP server that hands each connection it accepts to `serve` on a thread of its
// own, for the answers no proper server gives: a byte at a time, endless, oversized, broken.
// Going away, it shuts the open connections down, so no `serve` outlives it.
class RawServer {
public:
    using Serve = std::function<void(int fd)>;

    explicit RawServer(Serve serve) : serve_(std::move(serve)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 512);
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~RawServer() {
        stopping_ = true;
        acceptor_.join();
        {
            std::lock_guard lock(mutex_);
            for (int fd : open_)
                ::shutdown(fd, SHUT_RDWR);
        }
        for (std::thread& t : threads_)
            t.join();
        ::close(listen_);
    }
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    int port() const { return port_; }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int accepted() const { return accepted_; }
    bool stopping() const { return stopping_; }

private:
    void acceptLoop() {
        while (!stopping_) {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            ++accepted_;
            std::lock_guard lock(mutex_);
            open_.push_back(fd);
            threads_.emplace_back([this, fd] {
                serve_(fd);
                std::lock_guard l(mutex_);
                std::erase(open_, fd);
                ::close(fd);
            });
        }
    }

    Serve serve_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> accepted_{0};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<int> open_;
    std::vector<std::thread> threads_;
};

// False once the client is gone.
inline bool sendAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const long n = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Sends `text` one byte every `gap`; false when the client left before the end.
inline bool trickle(int fd, std::string_view text, std::chrono::milliseconds gap) {
    for (char c : text) {
        if (!sendAll(fd, std::string_view(&c, 1)))
            return false;
        std::this_thread::sleep_for(gap);
    }
    return true;
}

// The request's head (up to the blank line), or what came before the client stopped.
inline std::string readHead(int fd) {
    std::string in;
    char c;
    while (in.find("\r\n\r\n") == std::string::npos && ::recv(fd, &c, 1, 0) == 1)
        in += c;
    return in;
}

} // namespace kv::test
