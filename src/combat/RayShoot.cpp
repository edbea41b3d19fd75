/*
 * Resolves the whole shot in start: one ray decides the aim point, the damage message and where
 * the explosion appears. What follows is only the trail, whose near end update pulls forward until
 * the scheduled removal.
 */
#include "combat/RayShoot.h"

#include "game/DamagePackage.h"
#include "game/Messages.h"
#include "game/Spawn.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"

namespace kv {

KV_REGISTER(RayShoot) {
    KV_FIELD(Range);
    KV_FIELD(Explosion);
    KV_FIELD(LifeTime);
    KV_FIELD(Trail);
}

namespace {
constexpr float kTrailLength = 10000.0f;
}

void RayShoot::start() {
    if (GameObject* owner = Owner.get())
        Spawn::ignoreCollisions(gameObject(), *owner);
    startPosition = transform().position();
    const Vector3 forward = transform().forward();
    RaycastHit hit;
    GameObject* blast = nullptr;
    // Trigger volumes are ignored, so they neither stop the shot nor take damage.
    if (Physics::raycast(transform().position(), forward, hit, static_cast<float>(Range),
                         Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore)) {
        AimPoint = hit.point;
        // The blast keeps the template's own rotation rather than the shot's direction.
        if (Explosion)
            blast = Spawn::at(Explosion, AimPoint, Explosion.get()->transform().rotation());
        if (hit.gameObject)
            hit.gameObject->sendMessage(Messages::ApplyDamage, DamagePackage{Damage, Owner});
    } else {
        // On a miss the explosion still appears, at the end of the range, but no damage message is
        // sent.
        AimPoint = transform().position() + forward * static_cast<float>(Range);
        if (Explosion)
            blast = Spawn::at(Explosion, AimPoint, Explosion.get()->transform().rotation());
    }
    // Hands the shot's target tags on, if the blast carries a DamageBase.
    if (blast)
        if (auto* impact = blast->getComponent<DamageBase>())
            impact->TargetTag = TargetTag;
    if (Trail) {
        Trail->setPositionCount(2);
        Trail->setPosition(0, startPosition);
        // The trail is drawn to its full length, past the point that was hit.
        Trail->setPosition(1, transform().position() + forward * kTrailLength);
    }
    Spawn::remove(gameObject(), LifeTime);
}

void RayShoot::update() {
    const Vector3 far = transform().position() + transform().forward() * kTrailLength;
    // Halves the remaining distance on each update: 10000 units become 5000, then 2500. The pace
    // therefore follows the frame rate.
    startPosition = Vector3::lerp(startPosition, far, 0.5f);
    if (Trail)
        Trail->setPosition(0, startPosition);
}

} // namespace kv
