#pragma once

#include "platform/services/HttpResult.h"

#include <string>

namespace kv {

// How the ad network clients reach the ad server: over HTTP, or straight into the server's
// logic in this process (the default). Called on the clients' own threads.
class AdTransport {
public:
    virtual ~AdTransport() = default;
    virtual HttpResult post(const std::string& path, const std::string& body) = 0;
    // Ends the exchange under way at once and refuses later ones (the clients are going).
    virtual void cancel() = 0;
};

} // namespace kv
