#include "combat/Explosion.h"

#include "game/Spawn.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace kv {

KV_REGISTER(Explosion) {
    t.field("Force", &Explosion::Force);
    t.field("Radius", &Explosion::Radius);
    t.field("Sounds", &Explosion::Sounds);
}

void Explosion::awake() {
    const Vector3 centre = transform().position();
    Spawn::playRandomAt(Sounds, centre);
    const float radius = static_cast<float>(Radius);
    for (Collider* c : Physics::overlapSphere(centre, radius))
        if (Rigidbody* body = c->attachedRigidbody())
            body->addExplosionForce(static_cast<float>(Force), centre, radius, 3.0f);
}

} // namespace kv
