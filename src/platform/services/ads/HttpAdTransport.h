#pragma once

#include "platform/services/HttpCancel.h"
#include "platform/services/ads/AdTransport.h"

#include <chrono>

namespace kv {

// The ad server at an address ("http://127.0.0.1:8123"), one request per exchange, each
// within the time-out as a whole.
class HttpAdTransport : public AdTransport {
public:
    HttpAdTransport(std::string address, std::chrono::milliseconds timeout)
        : address_(std::move(address)), timeout_(timeout) {}
    HttpResult post(const std::string& path, const std::string& body) override;
    void cancel() override { cancel_.cancel(); }

private:
    std::string address_;
    std::chrono::milliseconds timeout_;
    HttpCancel cancel_;
};

} // namespace kv
