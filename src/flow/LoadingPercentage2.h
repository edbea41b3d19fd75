#pragma once

#include "flow/LoadingBar.h"

namespace kv {

// Follows the mission scene's delayed scene changes (replay, next, menu).
class LoadingPercentage2 : public LoadingBar {
    KV_COMPONENT(LoadingPercentage2, LoadingBar)

protected:
    const std::shared_ptr<SceneLoad>& handle() const override;
};

} // namespace kv
