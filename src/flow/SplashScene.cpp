/*
 * LoadScene only sets a delayed call to LoadNext, which loads the active scene's build index plus
 * one: scene 0 leads to 1.
 */
#include "flow/SplashScene.h"

#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneManager.h"

namespace kv {

KV_REGISTER(SplashScene) {
    KV_OP(LoadScene);
    KV_OP(LoadNext);
}

void SplashScene::LoadScene() {
    invoke(&SplashScene::LoadNext, kWaitSeconds);
}

void SplashScene::LoadNext() {
    SceneManager::loadScene(SceneManager::activeScene().buildIndex + 1);
}

} // namespace kv
