#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <vector>

namespace kv {

class AudioClip;

// A blast that throws debris pieces around, once.
class ExplosionObject : public Behaviour {
    KV_COMPONENT(ExplosionObject, Behaviour)

public:
    Vector3 Force;
    Template Prefab;
    int Num = 0;
    int Scale = 1;
    std::vector<std::shared_ptr<AudioClip>> Sounds;
    float LifeTimeObject = 0.0f; // (unit: seconds)
    bool RandomScale = false;

    void awake() override;
};

} // namespace kv
