/*
 * Scatters copies of a prefab around itself as soon as it is created, each with its own offset,
 * scale and push. The sound plays even when there is no prefab.
 */
#include "combat/ExplosionObject.h"

#include "game/Spawn.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"

namespace kv {

KV_REGISTER(ExplosionObject) {
    KV_FIELD(Force);
    KV_FIELD(Prefab);
    KV_FIELD(Num);
    KV_FIELD(Scale);
    KV_FIELD(Sounds);
    KV_FIELD(LifeTimeObject);
    KV_FIELD(RandomScale);
}

void ExplosionObject::awake() {
    const Vector3 centre = transform().position();
    Spawn::playRandomAt(Sounds, centre);
    if (!Prefab)
        return;
    for (int i = 0; i < Num; ++i) {
        // Whole numbers divided by 10 give steps of 0.1: about 1 unit either way sideways, but up
        // to about 2 upwards.
        const Vector3 offset{static_cast<float>(Random::range(-10, 10)) / 10.0f,
                             static_cast<float>(Random::range(-10, 20)) / 10.0f,
                             static_cast<float>(Random::range(-10, 10)) / 10.0f};
        GameObject* piece =
            Spawn::at(Prefab, centre + offset, transform().rotation(), LifeTimeObject);
        if (!piece)
            continue;
        // Without RandomScale each piece gets Scale itself; a result below 1 keeps the prefab's
        // own size.
        const int k = RandomScale ? Random::range(1, Scale) : Scale;
        if (k >= 1)
            piece->transform().setLocalScale(Vector3::one() * static_cast<float>(k));
        // Force holds the largest push per axis, drawn in either direction; a piece without a body
        // gets none.
        if (auto* body = piece->getComponent<Rigidbody>())
            body->addForce({Random::range(-Force.x, Force.x), Random::range(-Force.y, Force.y),
                            Random::range(-Force.z, Force.z)});
    }
}

} // namespace kv
