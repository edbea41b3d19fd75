#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace kv {

// A lobbed projectile: after a short pause it flies a ballistic arc to its target and stays
// where it lands.
class bullet : public Behaviour {
    KV_COMPONENT(bullet, Behaviour)

public:
    Ref<GameObject> target;
    Ref<GameObject> mytransform;
    Template bulletprefab, enemyprefab;
    float firingAngle = 20.0f; // (unit: degrees)
    float gravity = 9.8f;

    void awake() override;

private:
    Routine flight();
};

} // namespace kv
