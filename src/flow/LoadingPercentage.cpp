/*
 * Points the LoadingBar logic at the load held in MenuLoadHandle::async2; the base class does the
 * drawing.
 */
#include "flow/LoadingPercentage.h"

#include "game/MenuLoadHandle.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(LoadingPercentage) {}

const std::shared_ptr<SceneLoad>& LoadingPercentage::handle() const {
    return MenuLoadHandle::async2;
}

} // namespace kv
