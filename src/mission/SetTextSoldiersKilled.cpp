/*
 * Hands GameManager's shared Human_killed count to the base class for its per-frame write.
 */
#include "mission/SetTextSoldiersKilled.h"

#include "mission/GameManager.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(SetTextSoldiersKilled) {}

int SetTextSoldiersKilled::counter() const {
    return GameManager::Human_killed;
}

} // namespace kv
