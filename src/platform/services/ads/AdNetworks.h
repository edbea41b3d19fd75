#pragma once

#include "platform/services/ads/AdmobNetwork.h"
#include "platform/services/ads/MaxNetwork.h"

#include <memory>

namespace kv {

// Where game code finds the two ad networks: the app installs the real clients (AdServices),
// tests may install doubles. Null when none is installed.
class AdNetworks {
public:
    static void use(std::shared_ptr<MaxNetwork> max, std::shared_ptr<AdmobNetwork> admob);
    static MaxNetwork* max();
    static AdmobNetwork* admob();
};

} // namespace kv
