/*
 * Ends the grenade on a collision with an object that is tagged neither Jet nor Heli: it spawns
 * the Explode template, unrotated, where the grenade is, then removes the grenade.
 */
#include "combat/Grenade.h"

#include "game/Spawn.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collision.h"

namespace kv {

KV_REGISTER(Grenade) {
    KV_FIELD(Explode);
}

void Grenade::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || collision.gameObject->compareTag("Jet") ||
        collision.gameObject->compareTag("Heli"))
        return;
    Spawn::at(Explode, transform().position(), Quaternion::identity());
    Spawn::remove(gameObject());
}

} // namespace kv
