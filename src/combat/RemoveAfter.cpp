#include "combat/RemoveAfter.h"

#include "game/Spawn.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(RemoveAfter) {
    KV_FIELD(lifetime);
}

void RemoveAfter::awake() {
    Spawn::remove(gameObject(), lifetime);
}

} // namespace kv
