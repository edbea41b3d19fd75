#pragma once

#include <string>

namespace kv {

// The web addresses the remote settings deliver, for the menus. Implemented by the remote
// settings component (`RemoteConfigurationSetting`, src/ads/).
class IRemoteAddresses {
public:
    virtual ~IRemoteAddresses() = default;
    // The more-games address; null when the settings hold none, empty when the fetch had none.
    virtual const std::string* moreGamesAddress() const = 0;
};

} // namespace kv
