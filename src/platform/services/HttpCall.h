#pragma once

#include "platform/services/HttpResult.h"

#include <chrono>
#include <string>

namespace kv {

// One blocking HTTP or HTTPS exchange (cpp-httplib underneath); run it on a service thread,
// never on the main thread. `address` is scheme, host and port ("http://127.0.0.1:8080");
// the time-out bounds connecting and each read and write.
class HttpCall {
public:
    static HttpResult get(const std::string& address, const std::string& path,
                          std::chrono::milliseconds timeout);
    static HttpResult postJson(const std::string& address, const std::string& path,
                               const std::string& body, std::chrono::milliseconds timeout);
    // The address without anything after the host and port, or empty when it is not an http or
    // https address (a path part is returned in `path`).
    static std::string splitAddress(const std::string& url, std::string& path);
};

} // namespace kv
