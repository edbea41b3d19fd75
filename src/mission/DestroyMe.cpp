/*
 * Hands the object to the world's delayed destruction once, at start, so the component keeps no
 * timer itself.
 */
#include "mission/DestroyMe.h"

#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace kv {

KV_REGISTER(DestroyMe) {
    t.about("removes its object after a delay");
    KV_FIELD(destroy_time, "delay before removal (unit: s)");
}

void DestroyMe::start() {
    World::current()->destroy(gameObject(), destroy_time);
}

} // namespace kv
