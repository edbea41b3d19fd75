/*
 * Points the LoadingBar logic at the load held in TaptoContinue::async1, read afresh on each
 * update.
 */
#include "flow/LoadingPercentage1.h"

#include "flow/TaptoContinue.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(LoadingPercentage1) {}

const std::shared_ptr<SceneLoad>& LoadingPercentage1::handle() const {
    return TaptoContinue::async1;
}

} // namespace kv
