/*
 * Hands GameManager's shared tank count to the base class, which polls it every frame.
 */
#include "mission/SetTextTanksDestroyed.h"

#include "mission/GameManager.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(SetTextTanksDestroyed) {}

int SetTextTanksDestroyed::counter() const {
    return GameManager::Tanks_destroyed;
}

} // namespace kv
