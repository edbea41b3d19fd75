#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

namespace kv {

// Follow-camera switcher: keeps a list of camera objects, shows one at a time and keeps the
// outside view behind and above its target. Next/Previous step through the list.
class FlightView : public Behaviour {
    KV_COMPONENT(FlightView, Behaviour)

public:
    std::vector<Ref<GameObject>> Cameras;
    Ref<GameObject> Target;
    int IndexCamera = 0;
    float FollowDistance = 12.0f; // (unit: m) behind the target
    float FollowHeight = 5.0f;    // (unit: m) above the target
    float FollowDamping = 4.0f;   // how fast the outside view catches up (1/s)

    void AddCamera(GameObject* camera);
    void NextCamera();
    void PreviousCamera();

    void start() override;
    void lateUpdate() override;

private:
    void activateCurrent();
};

} // namespace kv
