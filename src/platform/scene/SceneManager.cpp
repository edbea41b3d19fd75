/*
 * Forwards static calls to the loader of the current world. Without a loader, a load request logs
 * an error and yields null, while the queries quietly answer with defaults: position -1, an empty
 * name, a count of 0.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"

namespace kv {

namespace {
SceneLoader* loader() {
    SceneLoader* l = SceneLoader::current();
    if (!l)
        Log::error("SceneManager: the world has no scene loader; install one with "
                   "SceneLoader::install");
    return l;
}

// The type of the key picks the loader's overload, by position or by name.
template <class Key> std::shared_ptr<SceneLoad> start(Key key, bool background) {
    if (SceneLoader* l = loader())
        return l->load(key, background);
    return nullptr;
}
} // namespace

// The handle can be dropped because the loader's queue holds its own reference until the load is
// carried out.
void SceneManager::loadScene(int position) {
    start(position, false);
}
void SceneManager::loadScene(std::string_view name) {
    start(name, false);
}
std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(int position) {
    return start(position, true);
}
std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(std::string_view name) {
    return start(name, true);
}

SceneManager::ActiveScene SceneManager::activeScene() {
    SceneLoader* l = SceneLoader::current();
    return l ? ActiveScene{l->activePosition(), l->activeName()} : ActiveScene{};
}

int SceneManager::sceneCount() {
    SceneLoader* l = SceneLoader::current();
    return l ? static_cast<int>(l->list().entries().size()) : 0;
}

} // namespace kv
