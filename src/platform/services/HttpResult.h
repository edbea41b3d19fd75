#pragma once

#include <string>

namespace kv {

// What came back from one HTTP exchange with an outside service.
struct HttpResult {
    enum class Outcome {
        Answered, // status and body are the server's
        Refused,  // nobody listens there, or the address does not resolve
        TimedOut, // no whole answer within the time-out
        TooLarge, // the answer (or its headers) exceeds what the caller accepts; not read on
        Failed,   // anything else (TLS, a broken connection, a bad address)
    };
    Outcome outcome = Outcome::Failed;
    int status = 0;
    std::string body;
    std::string detail; // why it failed, for log lines

    bool ok() const { return outcome == Outcome::Answered && status >= 200 && status < 300; }
};

} // namespace kv
