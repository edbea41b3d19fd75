/*
 * Steps a bullet towards its target object's present position on each update, so it follows a
 * moving target. It goes away on collision, except with a few tags, or when the lifetime scheduled
 * on awake runs out.
 */
#include "combat/MoverBullet.h"

#include "game/Spawn.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace kv {

KV_REGISTER(MoverBullet) {
    t.about("an enemy bullet: flies straight at its target point");
    KV_FIELD(Damping, "not read");
    KV_FIELD(Lifetime, "life before removal (unit: s)");
    KV_FIELD(SpeedMax, "speed (unit: world units/s)");
    KV_FIELD(Target1, "the object it flies to");
}

void MoverBullet::awake() {
    if (auto* body = getComponent<Rigidbody>())
        body->projectile = true;
    // Scheduled at creation, so a bullet that has lost its target or was halted still goes away.
    Spawn::remove(gameObject(), static_cast<float>(Lifetime));
}

void MoverBullet::update() {
    // The step is capped at the remaining distance, so the bullet cannot overshoot. At speed 10 a
    // frame of 0.02 s moves it at most 0.2 units.
    if (GameObject* target = Target1.get())
        transform().setPosition(Vector3::moveTowards(
            transform().position(), target->transform().position(), SpeedMax * Time::deltaTime()));
}

void MoverBullet::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject)
        return;
    const std::string& other = collision.gameObject->tag();
    // A hit on one of these tags does not remove the bullet here.
    if (other != "Human" && other != "Friend" && other != "Tank")
        Spawn::remove(gameObject());
}

} // namespace kv
