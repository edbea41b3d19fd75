/*
 * Holds the one process-wide settings service: use replaces it, and current lends a plain pointer,
 * null until one is installed.
 */
#include "platform/services/config/RemoteConfigService.h"

namespace kv {

namespace {
std::shared_ptr<RemoteConfigService>& installed() {
    static std::shared_ptr<RemoteConfigService> s;
    return s;
}
} // namespace

void RemoteConfigService::use(std::shared_ptr<RemoteConfigService> service) {
    installed() = std::move(service);
}

RemoteConfigService* RemoteConfigService::current() {
    return installed().get();
}

} // namespace kv
