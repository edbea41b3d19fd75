#pragma once

#include "platform/scene/SceneLoad.h"

#include <memory>
#include <string>
#include <string_view>

namespace kv {

// What game code calls to change scenes; it reaches the current world's SceneLoader.
// Immediate loads take effect at the end of the frame; background loads report progress.
class SceneManager {
public:
    struct ActiveScene {
        int buildIndex = -1; // position in the scene list; -1 before the first load
        std::string name;
    };

    static void loadScene(int position);
    static void loadScene(std::string_view name);
    static std::shared_ptr<SceneLoad> loadSceneAsync(int position);
    static std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);
    static ActiveScene activeScene();
    static int sceneCount();
};

} // namespace kv
