#pragma once

#include "combat/DamageBase.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"

namespace kv {

class LineRenderer;

// An instant shot: one ray along its forward, damage and explosion where it lands, and a
// trail that shrinks towards its far end until the shot is removed.
class RayShoot : public DamageBase {
    KV_COMPONENT(RayShoot, DamageBase)

public:
    int Range = 10000;
    Vector3 AimPoint;
    Template Explosion;
    float LifeTime = 1.0f; // (unit: seconds)
    Ref<LineRenderer> Trail;
    Vector3 startPosition;

    // On start, so that the launcher has given it its owner and target tags.
    void start() override;
    void update() override;
};

} // namespace kv
