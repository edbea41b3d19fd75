#pragma once

#include "platform/services/HttpResult.h"

#include <chrono>
#include <cstddef>
#include <string>

namespace kv {

class HttpCancel;

// One blocking HTTP or HTTPS exchange; run it on a service thread, never on the main thread.
// `address` is scheme, host and port ("http://127.0.0.1:8080"; a path there is put before
// `path`). `timeout` bounds the whole exchange: resolving the name, connecting, sending, the
// headers and the body together, so a server that trickles a byte at a time is given up on
// time. An answer larger than kMaxAnswerBytes, or with headers beyond kMaxHeaderBytes, is
// refused (TooLarge) as soon as that is known, so memory stays flat whatever comes. `cancel`
// ends the exchange at once from another thread. Every exchange closes its connection.
class HttpCall {
public:
    static constexpr std::size_t kMaxAnswerBytes = 1u << 20;
    static constexpr std::size_t kMaxHeaderBytes = 16u << 10;

    static HttpResult get(const std::string& address, const std::string& path,
                          std::chrono::milliseconds timeout, const HttpCancel* cancel = nullptr);
    static HttpResult postJson(const std::string& address, const std::string& path,
                               const std::string& body, std::chrono::milliseconds timeout,
                               const HttpCancel* cancel = nullptr);
    // "scheme://host:port" of the address, or empty when it is not a usable http or https
    // address (its path is returned in `path`, "/" when it has none).
    static std::string splitAddress(const std::string& url, std::string& path);
};

} // namespace kv
