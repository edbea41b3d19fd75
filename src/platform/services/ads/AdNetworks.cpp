/*
 * Holds one pair of clients for the process; use replaces both together, and the pointers handed
 * out do not keep a client alive after that.
 */
#include "platform/services/ads/AdNetworks.h"

namespace kv {

namespace {
struct Installed {
    std::shared_ptr<MaxNetwork> max;
    std::shared_ptr<AdmobNetwork> admob;
};
Installed& installed() {
    static Installed i;
    return i;
}
} // namespace

void AdNetworks::use(std::shared_ptr<MaxNetwork> max, std::shared_ptr<AdmobNetwork> admob) {
    installed() = {std::move(max), std::move(admob)};
}

MaxNetwork* AdNetworks::max() {
    return installed().max.get();
}
AdmobNetwork* AdNetworks::admob() {
    return installed().admob.get();
}

} // namespace kv
