/*
 * Sets off a mine on contact by placing the blast template where it stands and removing the mine.
 * Solid and trigger contacts both end in touched, which holds the one rule for what counts.
 */
#include "opponents/MinesAI.h"

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Templates.h"

namespace kv {

KV_REGISTER(MinesAI) {
    t.require<Collider>();
    t.about("a mine: blows up on contact with a unit");
    KV_FIELD(MyDestroyEffect, "template of the blast");
}

void MinesAI::onCollisionEnter(const Collision& collision) {
    if (collision.gameObject)
        touched(*collision.gameObject);
}

void MinesAI::onTriggerEnter(Collider& other) {
    touched(other.gameObject());
}

void MinesAI::touched(const GameObject& other) {
    // A mine already due for removal is skipped, so two contacts together leave one blast.
    if (other.tag() == "Scene" || isDestroyPending())
        return;
    Log::info(other.tag());
    if (GameObject* effect = MyDestroyEffect.get())
        Templates::instantiate(*effect, transform().position(), Quaternion::identity());
    World::current()->destroy(gameObject());
}

} // namespace kv
