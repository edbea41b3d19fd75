/*
 * Keeps the enabled flag and forwards routine work to the current world. Without a world the flag
 * still changes, but no routine starts and the stop calls do nothing.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace kv {

KV_REGISTER(Behaviour) {}

void Behaviour::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    // Stored before the world is told, so that it sees the new state; setting the same value again
    // notifies nobody.
    enabled_ = enabled;
    if (World* w = World::current())
        w->behaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

// Returns 0 when nothing was started. Only the object's active state is checked, so a disabled
// behaviour can still start one.
RoutineId Behaviour::startRoutine(Routine routine) {
    World* w = World::current();
    if (!w)
        return 0;
    if (!gameObject().activeInHierarchy()) {
        // An inactive object runs no routines: they would only be stopped again.
        Log::warning("[" + type().name() + "] A routine cannot start on the inactive object " +
                     name());
        return 0;
    }
    return w->routines().start(*this, std::move(routine));
}

void Behaviour::stopRoutine(RoutineId id) {
    if (World* w = World::current())
        w->routines().stop(id);
}

void Behaviour::stopAllRoutines() {
    if (World* w = World::current())
        w->routines().stopAll(*this);
}

} // namespace kv
