#pragma once

#include "platform/core/StaticFields.h"
#include "platform/scene/SceneLoad.h"

#include <memory>

namespace kv {

// The menu's shared scene-load slot, kept in the game base so the loading screen can follow
// it without including the menus. `MenuManger::async2` names this same handle.
struct MenuLoadHandle {
    KV_STATIC_VALUE("MenuLoadHandle", Run, std::shared_ptr<SceneLoad>, async2, nullptr);
};

} // namespace kv
