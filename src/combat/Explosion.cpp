/*
 * Does all its work in awake, so creating the component sets off the blast and no later call is
 * needed.
 */
#include "combat/Explosion.h"

#include "game/Spawn.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace kv {

KV_REGISTER(Explosion) {
    KV_FIELD(Force);
    KV_FIELD(Radius);
    KV_FIELD(Sounds);
}

void Explosion::awake() {
    const Vector3 centre = transform().position();
    Spawn::playRandomAt(Sounds, centre);
    const float radius = static_cast<float>(Radius);
    // Colliders without a body are passed over; unlike Damage::explodeArea, this sends no damage.
    for (Collider* c : Physics::overlapSphere(centre, radius))
        if (Rigidbody* body = c->attachedRigidbody())
            body->addExplosionForce(static_cast<float>(Force), centre, radius, 3.0f);
}

} // namespace kv
