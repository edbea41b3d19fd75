#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kv {

// A small HTTP/1.1 server on threads of its own, for the service modes of the executable and
// the loopback servers of tests. One thread waits on every connection at once and reads
// requests as their bytes come, each within its own time-out and size bound; only a whole
// request goes to one of a few worker threads, so a client that connects and says nothing
// (or trickles) holds no worker. Every answer closes its connection. Stops and joins when
// destroyed.
class HttpServerThread {
public:
    // Answers every request of the method and path with the handler's status and body.
    using Handler = std::function<void(const std::string& path, const std::string& body,
                                       int& status, std::string& reply)>;

    struct Limits {
        std::size_t maxRequestBytes = 64u << 10;        // the body; larger ones get 413
        std::size_t maxHeaderBytes = 16u << 10;         // request line and headers; beyond: 431
        std::chrono::milliseconds requestTimeout{5000}; // from accepting to the whole request
        std::chrono::milliseconds writeTimeout{5000};   // for the answer to leave
        int workers = 4;
        std::size_t maxConnections = 512; // beyond, the connection idle longest is closed
    };

    HttpServerThread(Handler post, Handler get = nullptr);
    HttpServerThread(Handler post, Handler get, Limits limits);
    ~HttpServerThread();
    HttpServerThread(const HttpServerThread&) = delete;
    HttpServerThread& operator=(const HttpServerThread&) = delete;

    // Binds `host` and `port` (0: any free port) and starts serving; false when the port
    // cannot be bound.
    bool start(const std::string& host, int port);
    void stop();
    int port() const { return port_; }
    // "http://host:port"
    std::string address() const;

    struct Connection;

private:
    struct Job {
        std::uint64_t connection;
        std::string method, path, body;
    };
    struct Done {
        std::uint64_t connection;
        std::string answer;
    };
    void loop();
    void work();
    void wake();
    // Reads what the connection has; true while it stays open.
    bool readFrom(Connection& c);
    void parse(Connection& c);
    void handOver(Connection& c);
    void answer(Connection& c, int status, const std::string& body);

    Handler post_, get_;
    Limits limits_;
    std::string host_;
    int port_ = 0;
    int listen_ = -1;
    int wake_ = -1;
    bool running_ = false;
    std::thread loop_;
    std::vector<std::thread> workers_;

    std::mutex mutex_;
    std::condition_variable work_;
    std::deque<Job> jobs_;
    std::deque<Done> done_;
    bool stopping_ = false;
};

} // namespace kv
