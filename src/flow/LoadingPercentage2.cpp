/*
 * Hands the loading bar a reference to the load held in gamplaymanager::async1, read afresh at
 * each call.
 */
#include "flow/LoadingPercentage2.h"

#include "mission/gamplaymanager.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(LoadingPercentage2) {}

const std::shared_ptr<SceneLoad>& LoadingPercentage2::handle() const {
    return gamplaymanager::async1;
}

} // namespace kv
