#pragma once

#include "platform/core/Behaviour.h"

namespace kv {

// A delayed failure: 7 seconds after it starts the mission fails, whatever it stands at (the
// mission controller ignores it after a clear). Stops the rocket shooters at once.
class LevelFailed : public Behaviour {
    KV_COMPONENT(LevelFailed, Behaviour)

public:
    void start() override;
    void LevelFailed_f();
};

} // namespace kv
