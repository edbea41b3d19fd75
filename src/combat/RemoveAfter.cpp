/*
 * Schedules the removal of its own object on awake, using the lifetime set by then.
 */
#include "combat/RemoveAfter.h"

#include "game/Spawn.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(RemoveAfter) {
    t.about("removes shots and effects that nothing else removes");
    KV_FIELD(lifetime, "life before removal (unit: s)");
}

void RemoveAfter::awake() {
    Spawn::remove(gameObject(), lifetime);
}

} // namespace kv
