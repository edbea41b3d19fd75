#pragma once

#include "flow/LoadingBar.h"

namespace kv {

// Follows the menu's load slot, which the menu leaves empty: the bar keeps "0%".
class LoadingPercentage : public LoadingBar {
    KV_COMPONENT(LoadingPercentage, LoadingBar)

protected:
    const std::shared_ptr<SceneLoad>& handle() const override;
};

} // namespace kv
