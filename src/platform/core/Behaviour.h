#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

// A component with an enabled flag; also the owner of routines.
class Behaviour : public Component {
    KV_COMPONENT(Behaviour, Component)

public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const override;

    // Runs the routine at once up to its first wait. Routines stop when the object
    // is deactivated or destroyed, not when the behaviour is disabled.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

private:
    bool enabled_ = true;
};

} // namespace kv
