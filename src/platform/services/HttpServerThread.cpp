#include "platform/services/HttpServerThread.h"

#include <httplib.h>

#include <chrono>

namespace kv {

HttpServerThread::HttpServerThread(Handler post, Handler get)
    : server_(std::make_unique<httplib::Server>()) {
    auto bind = [](Handler h) {
        return [h](const httplib::Request& req, httplib::Response& res) {
            int status = 200;
            std::string reply;
            h(req.path, req.body, status, reply);
            res.status = status;
            if (!reply.empty())
                res.set_content(reply, "application/json");
        };
    };
    if (post)
        server_->Post(".*", bind(std::move(post)));
    if (get)
        server_->Get(".*", bind(std::move(get)));
}

HttpServerThread::~HttpServerThread() {
    stop();
}

bool HttpServerThread::start(const std::string& host, int port) {
    host_ = host;
    if (port == 0)
        port_ = server_->bind_to_any_port(host);
    else
        port_ = server_->bind_to_port(host, port) ? port : -1;
    if (port_ <= 0) {
        port_ = 0;
        return false;
    }
    // Connections wait in the listen backlog until the loop below accepts them.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only reaches a server whose loop has begun.
    for (int i = 0; i < 2000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void HttpServerThread::stop() {
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

std::string HttpServerThread::address() const {
    return "http://" + host_ + ":" + std::to_string(port_);
}

} // namespace kv
