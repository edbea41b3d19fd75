#include "flow/TaptoContinue.h"

#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneManager.h"

namespace kv {

KV_REGISTER(TaptoContinue) {
    KV_OP(LoadMenu);
}

void TaptoContinue::start() {
    invoke(&TaptoContinue::LoadMenu, kWaitSeconds);
}

void TaptoContinue::LoadMenu() {
    // A tap and the timer may both ask; a second load of the same scene would only restart it.
    cancelInvoke(&TaptoContinue::LoadMenu);
    if (async1 && !async1->isDone())
        return;
    async1 = SceneManager::loadSceneAsync(SceneManager::activeScene().buildIndex + 1);
}

} // namespace kv
