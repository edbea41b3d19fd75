#include "mission/DestroyMe.h"

#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace kv {

KV_REGISTER(DestroyMe) {
    KV_FIELD(destroy_time);
}

void DestroyMe::start() {
    World::current()->destroy(gameObject(), destroy_time);
}

} // namespace kv
