#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/FieldTypeOf.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

#include <vector>

namespace kv {

class Image;
class RectTransform;

// A small map panel: an icon for the player and for each listed object, placed from world x/z
// and turned with the object's heading. The world origin sits at the panel's anchor point.
class SimpleMiniMap : public Behaviour {
    KV_COMPONENT(SimpleMiniMap, Behaviour)

public:
    struct Target {
        Ref<GameObject> transform;
        Ref<Image> icon;
        static void describe(RecordBuilder<Target>& r);
    };

    Ref<RectTransform> miniMapRect;
    Vector2 mmScale;
    Vector2 mmInitialPosition;
    Ref<Image> playerIcon;
    Ref<GameObject> player;
    std::vector<Target> targets;
    // World extent in x and z that the panel's width and height stand for.
    Vector2 terrainScale{1000.0f, 1000.0f};

    void awake() override;
    void start() override;
    void update() override;

    // Where a world point falls on a panel of `panelSize` (anchored position).
    static Vector2 panelPoint(Vector3 world, Vector2 terrainScale, Vector2 panelSize);

private:
    void place(Image* icon, const GameObject* object, Vector2 panelSize) const;
};

} // namespace kv
