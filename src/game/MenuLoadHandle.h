#pragma once

#include "platform/scene/SceneLoad.h"

#include <memory>

namespace kv {

// The menu's shared scene-load slot, kept in the game base so the loading screen can follow
// it without including the menus. `MenuManger::async2` names this same handle.
struct MenuLoadHandle {
    static inline std::shared_ptr<SceneLoad> async2;
};

} // namespace kv
