#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace kv {

// Shows the drone's controls only while the mission plays: paused, failed or cleared, the
// weapon and fire buttons go away with the rest of the gameplay panel.
class DroneHud : public Behaviour {
    KV_COMPONENT(DroneHud, Behaviour)

public:
    Ref<GameObject> Controls;

    void update() override;
};

} // namespace kv
