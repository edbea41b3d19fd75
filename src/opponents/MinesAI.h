#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Template.h"

namespace kv {

// A mine: anything but the ground that touches it sets it off. The blast template does the
// damage.
class MinesAI : public Behaviour {
    KV_COMPONENT(MinesAI, Behaviour)

public:
    Template MyDestroyEffect;

    // A solid mine meets bodies; a trigger mine also meets units that move by their transform.
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;

private:
    void touched(const GameObject& other);
};

} // namespace kv
