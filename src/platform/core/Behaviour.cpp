#include "platform/core/Behaviour.h"

#include "platform/core/World.h"

namespace kv {

KV_REGISTER(Behaviour) {}

void Behaviour::setEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (World* w = World::current())
        w->behaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

RoutineId Behaviour::startRoutine(Routine routine) {
    World* w = World::current();
    if (!w || !gameObject().activeInHierarchy())
        return 0; // an inactive object runs no routines: they would only be stopped again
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
