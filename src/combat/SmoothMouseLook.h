#pragma once

#include "combat/TouchScreenVal.h"
#include "game/IDroneReach.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticFields.h"
#include "platform/math/Vector3.h"

namespace kv {

class Slider;

// The drone rig: pans over the map by touch with smoothing inside its bounds, eases to one of
// two heights, switches the night-vision light, and after the opening delay shows the enemy
// icons and allows target locks.
class SmoothMouseLook : public Behaviour, public IDroneReach {
    KV_COMPONENT(SmoothMouseLook, Behaviour)

public:
    Ref<GameObject> EnemyIcons;
    TouchScreenVal aim;
    float sensitivity = 4.0f;
    Ref<Slider> MySlider;
    float sensitivityAmt = 4.0f;
    float minimumX = -300.0f, maximumX = 300.0f;
    float minimumY = -300.0f, maximumY = 300.0f;
    float positionX = 0.0f, positionY = 0.0f;
    float smoothSpeed = 0.1f; // follow factor per 1/60 s
    Vector3 originalPosition;
    bool FocusBool = true;
    float FOV = 0.0f; // target world height of the rig
    bool once = true;
    bool RotationOff = false;
    bool NightVision = true;
    float timeSinceLoad = 0.0f; // (unit: seconds; 0 in the scene means 3)
    bool NightVisionOn = false;

    // The look is live: target locking waits for it.
    KV_RUN_VALUE(bool, start, false);

    void awake() override;
    void update() override;

    void Focus();
    void ChangFOV(float value);
    Reach reach() const override;
    void NightVIsionEnable();
};

} // namespace kv
