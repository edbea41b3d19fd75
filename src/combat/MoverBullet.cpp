#include "combat/MoverBullet.h"

#include "game/Spawn.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collision.h"

namespace kv {

KV_REGISTER(MoverBullet) {
    KV_FIELD(Damping);
    KV_FIELD(Lifetime);
    KV_FIELD(SpeedMax);
    KV_FIELD(Target1);
}

void MoverBullet::awake() {
    Spawn::remove(gameObject(), static_cast<float>(Lifetime));
}

void MoverBullet::update() {
    if (GameObject* target = Target1.get())
        transform().setPosition(Vector3::moveTowards(
            transform().position(), target->transform().position(), SpeedMax * Time::deltaTime()));
}

void MoverBullet::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject)
        return;
    const std::string& other = collision.gameObject->tag();
    if (other != "Human" && other != "Friend" && other != "Tank")
        Spawn::remove(gameObject());
}

} // namespace kv
