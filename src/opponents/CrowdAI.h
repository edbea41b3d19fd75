#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

#include <memory>
#include <vector>

namespace kv {

class Material;
class Renderer;

// A civilian, person or car: walks between its points, turns red while inside a bomber's
// danger zone, and dies with the bomber when he is destroyed with it inside.
class CrowdAI : public Behaviour {
    KV_COMPONENT(CrowdAI, Behaviour)

public:
    bool Registered = false;
    Ref<Renderer> MuscleSkinnedMesh;
    Ref<Renderer> CarMaterial;
    bool car = false;
    std::shared_ptr<Material> MaterialRed;
    std::shared_ptr<Material> MaterialOrignal;
    Template Effect;
    float Rotationspeed = 0.0f;
    int Currentpoint = 0;
    std::vector<Ref<GameObject>> patrol;
    float moveSpeed = 0.0f; // (unit: units per second)
    bool random = true;

    void start() override;
    void update() override;

    void YellowMaterial();
    void OrignalMeterial();
    void DestroyCrowdObject();

private:
    Renderer* body() const;
    int nextPoint() const;
};

} // namespace kv
