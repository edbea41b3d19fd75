#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticFields.h"

#include <vector>

namespace kv {

class CrowdAI;
class GameManager;

// A bomber's danger zone (a trigger under the bomber): counts the civilians inside and, when
// the bomber dies, wins or loses the mission by whether anyone was in it.
class CheckEffectedCrowd : public Behaviour {
    KV_COMPONENT(CheckEffectedCrowd, Behaviour)

public:
    // Set to 0 when a zone starts; nothing reads it.
    KV_RUN_VALUE(int, CrowdEffectedCount, 0);

    // The scene's mission controller; found on the object "GameManager" when unset.
    Ref<GameManager> GM_Manager;
    std::vector<Ref<CrowdAI>> Crowd_Array;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // The verdict, given by the bomber's destruction.
    void CheckCount();
};

} // namespace kv
