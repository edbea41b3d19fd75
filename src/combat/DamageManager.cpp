/*
 * Takes hits as messages and counts HP down from the value held at start. Each hit plays a sound,
 * then may light the fire, and the one that brings HP to 0 or less announces the death and swaps
 * the object for its wreck.
 */
#include "combat/DamageManager.h"

#include "game/Messages.h"
#include "game/Spawn.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace kv {

KV_REGISTER(DamageManager) {
    t.about("health of a scene object that answers \"ApplyDamage\": burns below half, leaves "
            "its wreck at 0");
    KV_FIELD(HitSound, "hit sounds, one picked per hit");
    KV_FIELD(Effect, "the wreck left at 0");
    KV_FIELD(HP, "health points");
    KV_FIELD(OnFireParticle, "fire shown below half health");
    t.receive(Messages::ApplyDamage, &DamageManager::ApplyDamage);
}

void DamageManager::start() {
    HPmax = HP;
    if (OnFireParticle)
        OnFireParticle->stop();
}

void DamageManager::ApplyDamage(const DamagePackage& package) {
    if (HP < 0)
        return;
    Spawn::playRandomAt(HitSound, transform().position());
    HP -= package.Damage;
    // Half is rounded down and must be undercut: from 100 HP, hits of 20 leave 80, 60, then 40,
    // which lights the fire; exactly 50 would not.
    if (OnFireParticle && HP < static_cast<int>(static_cast<float>(HPmax) * 0.5f))
        OnFireParticle->play();
    if (HP <= 0) {
        // Sent before wreck(), while the object has not yet been given up for removal.
        gameObject().sendMessage(Messages::OnDead, package.Owner.get());
        wreck();
    }
}

void DamageManager::wreck() {
    GameObject* copy = Spawn::at(Effect, transform().position(), transform().rotation());
    if (copy) {
        Rigidbody* own = getComponent<Rigidbody>();
        Rigidbody* wreckBody = copy->getComponent<Rigidbody>();
        // The wreck carries on at the object's speed with a random spin, but only if both have a
        // body.
        if (own && wreckBody) {
            wreckBody->setVelocity(own->velocity());
            wreckBody->addTorque(Random::rotation().eulerAngles() *
                                 static_cast<float>(Random::range(100, 2000)));
        }
    }
    Spawn::remove(gameObject());
}

} // namespace kv
