#pragma once

#include "platform/core/Behaviour.h"

namespace kv {

// Removes its object a while after it was created: shots that fly off the map, blasts and
// debris of effect templates.
class RemoveAfter : public Behaviour {
    KV_COMPONENT(RemoveAfter, Behaviour)

public:
    float lifetime = 2.0f; // (unit: seconds)

    void awake() override;
};

} // namespace kv
