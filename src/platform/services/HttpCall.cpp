#include "platform/services/HttpCall.h"

#include <httplib.h>

namespace kv {

namespace {
template <class Send>
HttpResult exchange(const std::string& address, std::chrono::milliseconds timeout, Send send) {
    HttpResult r;
    httplib::Client client(address);
    if (!client.is_valid()) {
        r.detail = "not a usable address: " + address;
        return r;
    }
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);
    client.set_keep_alive(false);
    httplib::Result res = send(client);
    if (res) {
        r.outcome = HttpResult::Outcome::Answered;
        r.status = res->status;
        r.body = res->body;
        return r;
    }
    const httplib::Error e = res.error();
    r.detail = httplib::to_string(e);
    if (e == httplib::Error::Connection)
        r.outcome = HttpResult::Outcome::Refused;
    else if (e == httplib::Error::ConnectionTimeout || e == httplib::Error::Read ||
             e == httplib::Error::Write)
        r.outcome = HttpResult::Outcome::TimedOut;
    return r;
}
} // namespace

HttpResult HttpCall::get(const std::string& address, const std::string& path,
                         std::chrono::milliseconds timeout) {
    return exchange(address, timeout, [&](httplib::Client& c) { return c.Get(path); });
}

HttpResult HttpCall::postJson(const std::string& address, const std::string& path,
                              const std::string& body, std::chrono::milliseconds timeout) {
    return exchange(address, timeout,
                    [&](httplib::Client& c) { return c.Post(path, body, "application/json"); });
}

std::string HttpCall::splitAddress(const std::string& url, std::string& path) {
    path.clear();
    std::string::size_type start;
    if (url.rfind("http://", 0) == 0)
        start = 7;
    else if (url.rfind("https://", 0) == 0)
        start = 8;
    else
        return {};
    const auto slash = url.find('/', start);
    if (slash == start)
        return {};
    if (slash == std::string::npos) {
        path.assign(1, '/');
        return url;
    }
    path = url.substr(slash);
    return url.substr(0, slash);
}

} // namespace kv
