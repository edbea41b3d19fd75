#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace kv {

// One answer of the ad server as the network clients see it, read on the client's thread.
struct AdServerAnswer {
    enum class Kind {
        Ok,          // a JSON object in `body`
        NoFill,      // 204: no ad for the request
        Refused,     // nobody listens at the address
        TimedOut,    // slower than the time-out
        ServerError, // 5xx
        Rejected,    // 4xx: the server refused the request (`body` may hold its error)
        Malformed,   // an answer that is not the JSON object it should be
        Failed,      // any other transport failure
    };
    Kind kind = Kind::Failed;
    int status = 0;
    nlohmann::json body;
    std::string detail; // for log lines: what went wrong, with the server's own message

    bool ok() const { return kind == Kind::Ok; }
};

} // namespace kv
