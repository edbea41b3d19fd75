#pragma once

#include "flow/LoadingBar.h"

namespace kv {

// Follows the tap-to-continue hand-over to the menu.
class LoadingPercentage1 : public LoadingBar {
    KV_COMPONENT(LoadingPercentage1, LoadingBar)

protected:
    const std::shared_ptr<SceneLoad>& handle() const override;
};

} // namespace kv
