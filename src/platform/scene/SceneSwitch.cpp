/*
 * Offers two operations to scene content, each starting a background load through SceneManager and
 * dropping the returned handle.
 */
#include "platform/scene/SceneSwitch.h"

#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneManager.h"

namespace kv {

KV_REGISTER(SceneSwitch) {
    KV_OP(LoadScene);
    KV_OP(LoadScenePosition);
}

void SceneSwitch::LoadScene(std::string name) {
    SceneManager::loadSceneAsync(name);
}

void SceneSwitch::LoadScenePosition(int position) {
    SceneManager::loadSceneAsync(position);
}

} // namespace kv
