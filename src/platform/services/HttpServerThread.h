#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace kv {

// An HTTP server on its own thread (cpp-httplib underneath), for the service modes of the
// executable and the loopback servers of tests. Stops and joins when destroyed.
class HttpServerThread {
public:
    // Answers every request of the method and path with the handler's status and body.
    using Handler = std::function<void(const std::string& path, const std::string& body,
                                       int& status, std::string& reply)>;

    HttpServerThread(Handler post, Handler get = nullptr);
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

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::string host_;
    int port_ = 0;
};

} // namespace kv
