/*
 * Hands GameManager's shared helicopter count to the base class, which writes it every frame.
 */
#include "mission/SetTextHeliDestroyed.h"

#include "mission/GameManager.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(SetTextHeliDestroyed) {}

int SetTextHeliDestroyed::counter() const {
    return GameManager::Heli_destroyed;
}

} // namespace kv
