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
    t.field("Damping", &MoverMissile::Damping);
    t.field("Speed", &MoverMissile::Speed);
    t.field("SpeedMax", &MoverMissile::SpeedMax);
    t.field("SpeedMult", &MoverMissile::SpeedMult);
    t.field("Noise", &MoverMissile::Noise);
    t.field("TargetLockDirection", &MoverMissile::TargetLockDirection);
    t.field("DistanceLock", &MoverMissile::DistanceLock);
    t.field("DurationLock", &MoverMissile::DurationLock);
    t.field("Seeker", &MoverMissile::Seeker);
    t.field("LifeTime", &MoverMissile::LifeTime);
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
    Vector3 v = transform().forward() * Speed * h;
    v += {Random::range(-Noise.x, Noise.x), Random::range(-Noise.y, Noise.y),
          Random::range(-Noise.z, Noise.z)};
    body->setVelocity(v);
    if (Speed < SpeedMax)
        Speed += SpeedMult * h;
}

void MoverMissile::update() {
    if (Time::time() >= timeCount + LifeTime - 0.5f)
        if (auto* impact = getComponent<Damage>())
            impact->Active();
    if (GameObject* target = Target.get()) {
        const Vector3 to = target->transform().position() - transform().position();
        if (to.sqrMagnitude() > 1e-6f)
            transform().setRotation(Quaternion::slerp(
                transform().rotation(), Quaternion::lookRotation(to), Time::deltaTime() * Damping));
    }
    if (Seeker) {
        if (!player_)
            if (auto found = Find::components<PlayerController>(); !found.empty())
                player_ = found.front();
        Target = player_ ? player_->TargetMessile : Ref<GameObject>();
    } else {
        ++timetorock;
    }
    if (!Target)
        locked = false;
}

} // namespace kv
