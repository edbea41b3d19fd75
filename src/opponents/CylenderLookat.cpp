/*
 * Stretches a thin object from parentPos to Target each frame and keeps the Tank's BoxCollider off
 * while parentPos exists. The first update() that finds parentPos gone turns the collider on, then
 * destroys the far end and the tether.
 */
#include "opponents/CylenderLookat.h"

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"

namespace kv {

KV_REGISTER(CylenderLookat) {
    t.about("a tether drawn from a carrier to the unit hung on it");
    KV_FIELD(Target, "the far end");
    KV_FIELD(dist, "current length (unit: world units)");
    KV_FIELD(parentPos, "the carrier end");
    KV_FIELD(Tank, "the unit hung on the tether");
}

void CylenderLookat::setTankCollider(bool enabled) {
    GameObject* tank = Tank.get();
    BoxCollider* box = tank ? tank->getComponent<BoxCollider>() : nullptr;
    if (box)
        box->setEnabled(enabled);
    else
        Log::error("[CylenderLookat] No Tank with a BoxCollider set on " + gameObject().name());
}

void CylenderLookat::start() {
    setTankCollider(false);
}

void CylenderLookat::update() {
    // A parentPos that was never set counts as gone too, so such a tether ends on its first
    // update.
    if (!parentPos) {
        Log::info("null");
        setTankCollider(true);
        if (GameObject* end = Target.get())
            World::current()->destroy(*end);
        World::current()->destroy(gameObject());
        return;
    }
    GameObject* end = Target.get();
    if (!end)
        return;
    transform().setPosition(parentPos->transform().position());
    const Vector3 to = end->transform().position();
    dist = Vector3::distance(transform().position(), to);
    // The length goes on z, the axis that lookAt() points at the far end: a distance of 7 gives
    // the scale 0.1, 0.1, 7.
    transform().setLocalScale({0.1f, 0.1f, dist});
    if (dist > 0.0f)
        transform().lookAt(to);
}

} // namespace kv
