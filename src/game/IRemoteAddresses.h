#pragma once

#include <string>

namespace kv {

// The web addresses the remote settings deliver, for the menus. Implemented by the remote
// settings component (`RemoteConfigurationSetting`, src/ads/).
class IRemoteAddresses {
public:
    virtual ~IRemoteAddresses() = default;
    // The more-games address; null when the settings hold none (an empty text is an address).
    virtual const std::string* moreGamesAddress() const = 0;
};

} // namespace kv
