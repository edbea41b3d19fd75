#pragma once

#include "platform/services/HttpCancel.h"
#include "platform/services/ads/AdTransport.h"

#include <chrono>
#include <memory>

namespace kv {

class AdServer;

// The embedded ad server: no socket, the same requests and answers as over HTTP. An answer
// slower than the time-out counts as timed out, as it would on the wire.
class InProcessAdTransport : public AdTransport {
public:
    InProcessAdTransport(std::shared_ptr<AdServer> server, std::chrono::milliseconds timeout)
        : server_(std::move(server)), timeout_(timeout) {}
    HttpResult post(const std::string& path, const std::string& body) override;
    void cancel() override { cancel_.cancel(); }

private:
    std::shared_ptr<AdServer> server_;
    std::chrono::milliseconds timeout_;
    HttpCancel cancel_; // cuts the server's latency short
};

} // namespace kv
