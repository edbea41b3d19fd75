#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticFields.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace kv {

class CharacterController;

// A walker that follows its way-points in a loop through its character mover.
class AIScript : public Behaviour {
    KV_COMPONENT(AIScript, Behaviour)

public:
    std::vector<Ref<GameObject>> waypoints;
    KV_RUN_VALUE(Ref<GameObject>, currentTarget, {});
    int waypointNo = 0;
    Vector3 moveDirection;
    int walkSpeed = 0;
    float gravity = 100.0f;
    Ref<CharacterController> charController;

    void start() override;
    void update() override;
};

} // namespace kv
