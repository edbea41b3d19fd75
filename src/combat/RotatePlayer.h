#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace kv {

class Text;

// Sways its object about the vertical axis and shows the frame rate.
class RotatePlayer : public Behaviour {
    KV_COMPONENT(RotatePlayer, Behaviour)

public:
    Vector3 vec{0.0f, 1.0f, 0.0f}; // (unit: degrees per second about the world axes)
    float value = 0.0f;            // yaw at creation (unit: degrees)
    float deltaTime = 0.0f;
    Ref<Text> FPS_text;

    void awake() override;
    void update() override;
};

} // namespace kv
