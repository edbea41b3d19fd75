#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/FieldTypeOf.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

#include <vector>

namespace kv {

class Camera;
class Image;
class RectTransform;

// Target markers over the drone feed: each listed target's icon sits over it on screen, and
// while it is outside the viewing rectangle an edge marker slides along the rectangle's
// border at the point nearest its direction.
class MiniMapKLV : public Behaviour {
    KV_COMPONENT(MiniMapKLV, Behaviour)

public:
    struct Target {
        Ref<GameObject> transform;
        Ref<Image> icon;
        Ref<Image> outScreenIcon;
        static void describe(RecordBuilder<Target>& r);
    };

    Ref<Camera> mainCamera;
    Ref<RectTransform> miniMapRect;
    Vector2 mmScale;
    Vector2 mmInitialPosition;
    // Hidden; only carries the markers' rotation.
    Ref<Image> dummyIcon;
    Ref<RectTransform> viewArea;
    std::vector<Target> targets;

    void awake() override;
    void start() override;
    void update() override;

    struct Placement {
        bool outside = false;
        Vector2 anchored;
    };
    // Where the marker of a point at `local` (in the viewing rectangle's units, pivot at the
    // origin) goes in a rectangle of `size`: inside up to and with the border, else pinned to
    // the border.
    static Placement placement(Vector2 local, Vector2 size);

private:
    void follow(std::size_t index, Camera& camera, RectTransform& area);

    // Records whose target has gone, told once each.
    std::vector<bool> gone_;
};

} // namespace kv
