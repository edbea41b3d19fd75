#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Template.h"

namespace kv {

// Blows up on contact with anything but aircraft.
class Grenade : public Behaviour {
    KV_COMPONENT(Grenade, Behaviour)

public:
    Template Explode;

    void onCollisionEnter(const Collision& collision) override;
};

} // namespace kv
