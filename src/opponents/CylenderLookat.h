#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace kv {

// A tether drawn from a carrier down to a hung target: while the carrier lives the hung
// object cannot be hit; once the carrier is gone the tether and its far end go and the hung
// object's box collider comes back.
class CylenderLookat : public Behaviour {
    KV_COMPONENT(CylenderLookat, Behaviour)

public:
    Ref<GameObject> Target;
    float dist = 0.0f;
    Ref<GameObject> parentPos;
    Ref<GameObject> Tank;

    void start() override;
    void update() override;

private:
    void setTankCollider(bool enabled);
};

} // namespace kv
