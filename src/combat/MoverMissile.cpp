/*
 * Drives a missile in two loops: fixedUpdate rewrites the body's velocity along the current
 * forward, and update turns that forward towards the target. The two meet only in the transform's
 * rotation, so steering takes effect on the next physics step. Update also picks the target for
 * seekers and triggers the Damage component shortly before the scheduled removal.
 */
#include "combat/MoverMissile.h"

#include "combat/Damage.h"
#include "combat/PlayerController.h"
#include "game/Spawn.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Find.h"

namespace kv {

KV_REGISTER(MoverMissile) {
    t.about("a missile: accelerates, homes on its target with some noise and ends after its life");
    t.require<Rigidbody>();
    KV_FIELD(Damping, "turn rate towards the target");
    KV_FIELD(Speed, "forward speed factor now (velocity = Speed × fixed step)");
    KV_FIELD(SpeedMax, "upper bound of Speed");
    KV_FIELD(SpeedMult, "Speed gained per second");
    KV_FIELD(Noise, "random velocity jitter per axis (unit: world units/s)");
    KV_FIELD(TargetLockDirection, "not read");
    KV_FIELD(DistanceLock, "not read");
    KV_FIELD(DurationLock, "not read");
    KV_FIELD(Seeker, "homes on the player's aim point");
    KV_FIELD(LifeTime, "life before removal (unit: s)");
}

void MoverMissile::awake() {
    if (auto* body = getComponent<Rigidbody>())
        body->projectile = true;
    timeCount = Time::time();
    Spawn::remove(gameObject(), LifeTime);
}

void MoverMissile::fixedUpdate() {
    auto* body = getComponent<Rigidbody>();
    if (!body || halted_)
        return;
    const float h = Time::fixedDeltaTime();
    // Speed is multiplied by the fixed step, so 80 with a step of 0.02 s gives a forward velocity
    // of 1.6. Changing the physics step changes how fast missiles fly.
    Vector3 v = transform().forward() * Speed * h;
    v += {Random::range(-Noise.x, Noise.x), Random::range(-Noise.y, Noise.y),
          Random::range(-Noise.z, Noise.z)};
    // Replaces the whole velocity, so the jitter is drawn anew on each step and does not build up.
    body->setVelocity(v);
    // With the default values Speed already equals SpeedMax and stays there; acceleration needs a
    // lower starting Speed.
    if (Speed < SpeedMax)
        Speed += SpeedMult * h;
}

void MoverMissile::update() {
    // With LifeTime 5 this begins 4.5 s after creation and repeats on each update until the
    // missile is gone.
    if (Time::time() >= timeCount + LifeTime - 0.5f)
        if (auto* impact = getComponent<Damage>())
            impact->Active();
    if (GameObject* target = Target.get()) {
        const Vector3 to = target->transform().position() - transform().position();
        // A look rotation needs a direction, so the missile keeps its heading when it is within
        // about 0.001 units of the target.
        if (to.sqrMagnitude() > 1e-6f)
            transform().setRotation(Quaternion::slerp(
                transform().rotation(), Quaternion::lookRotation(to), Time::deltaTime() * Damping));
    }
    if (Seeker) {
        // The search repeats until a player is found, then the reference is kept.
        if (!player_)
            if (auto found = Find::components<PlayerController>(); !found.empty())
                player_ = found.front();
        // Overwrites any target given through flyTo, and clears it when there is no player. The
        // turn above has already run, so a new aim point counts from the next update.
        Target = player_ ? player_->TargetMessile : Ref<GameObject>();
    } else {
        ++timetorock;
    }
    if (!Target)
        locked = false;
}

} // namespace kv
