#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace kv {

enum class LightType { Directional, Point, Spot };

// A light on its object; directional and spot lights shine along the object's forward.
class Light : public Behaviour {
    KV_COMPONENT(Light, Behaviour)

public:
    LightType lightType = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;     // point and spot (unit: world units)
    float spotAngle = 30.0f; // full cone (unit: degrees)
    bool shadows = false;
};

} // namespace kv
