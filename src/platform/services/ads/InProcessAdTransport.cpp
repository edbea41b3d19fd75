/*
 * Answers ad requests by calling the embedded server directly and turning its reply into an
 * HttpResult.
 */
#include "platform/services/ads/InProcessAdTransport.h"

#include "platform/services/ads/AdServer.h"

namespace kv {

HttpResult InProcessAdTransport::post(const std::string& path, const std::string& body) {
    HttpResult r;
    if (cancel_.cancelled()) {
        r.detail = "the exchange was cancelled";
        return r;
    }
    const auto started = std::chrono::steady_clock::now();
    AdServerReply reply = server_->handle(path, body, &cancel_);
    // Tested before the time-out, so a cancelled exchange that also ran late is reported as
    // cancelled.
    if (cancel_.cancelled()) {
        r.detail = "the exchange was cancelled";
        return r;
    }
    // Measured after the server returns: with a 100 ms time-out, a 150 ms reply is dropped.
    if (std::chrono::steady_clock::now() - started > timeout_) {
        r.outcome = HttpResult::Outcome::TimedOut;
        r.detail = "the embedded ad server took longer than the time-out";
        return r;
    }
    r.outcome = HttpResult::Outcome::Answered;
    r.status = reply.status;
    r.body = std::move(reply.body);
    return r;
}

} // namespace kv
