#pragma once

#include "platform/core/Behaviour.h"

namespace kv::demo {

// Spawns a wanderer every half second through a repeating named call; each one is
// destroyed two seconds later.
class DemoSpawner : public Behaviour {
    KV_COMPONENT(DemoSpawner, Behaviour)

public:
    void start() override;
    void Spawn();

    int spawned = 0;
};

} // namespace kv::demo
