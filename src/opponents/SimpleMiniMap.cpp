/*
 * Projects world positions onto a flat panel every frame. awake finds the panel's rectangle, start
 * records its scaled size and resting position, and update passes the player and then each target
 * through place, which skips any entry whose icon or object is gone.
 */
#include "opponents/SimpleMiniMap.h"

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace kv {

KV_REGISTER(SimpleMiniMap) {
    KV_FIELD(miniMapRect);
    KV_FIELD(mmScale);
    KV_FIELD(mmInitialPosition);
    KV_FIELD(playerIcon);
    KV_FIELD(player);
    KV_FIELD(targets);
    KV_FIELD(terrainScale);
}

void SimpleMiniMap::Target::describe(RecordBuilder<Target>& r) {
    r.field("transform", &Target::transform).field("icon", &Target::icon);
}

// Scales each axis by its share of the terrain, with world z becoming the panel's y. With a
// terrain of 1000 and a panel 200 wide, world x 250 gives 50 and -250 gives -50; points beyond the
// terrain are not clamped to the panel.
Vector2 SimpleMiniMap::panelPoint(Vector3 world, Vector2 terrain, Vector2 panelSize) {
    // A zero extent would put every icon at infinity; the origin is the sound place then.
    const float x = terrain.x != 0.0f ? world.x / terrain.x * panelSize.x : 0.0f;
    const float y = terrain.y != 0.0f ? world.z / terrain.y * panelSize.y : 0.0f;
    return {x, y};
}

void SimpleMiniMap::awake() {
    miniMapRect = getComponent<RectTransform>();
}

void SimpleMiniMap::start() {
    RectTransform* panel = miniMapRect.get();
    if (!panel) {
        Log::error("[SimpleMiniMap] No RectTransform on " + gameObject().name());
        return;
    }
    const Vector3 scale = transform().localScale();
    mmScale = {panel->sizeDelta().x * scale.x, panel->sizeDelta().y * scale.y};
    mmInitialPosition = panel->anchoredPosition();
}

void SimpleMiniMap::place(Image* icon, const GameObject* object, Vector2 panelSize) const {
    if (!icon || !object)
        return;
    RectTransform* rect = icon->getComponent<RectTransform>();
    if (!rect)
        return;
    rect->setAnchoredPosition(panelPoint(object->transform().position(), terrainScale, panelSize));
    // Heading is a turn about the vertical axis and the icon turns about z with the opposite sign,
    // so a heading of 90 becomes a z angle of -90.
    icon->transform().setLocalEulerAngles({0.0f, 0.0f, -object->transform().eulerAngles().y});
}

void SimpleMiniMap::update() {
    RectTransform* panel = miniMapRect.get();
    if (!panel)
        return;
    const Vector2 size = panel->sizeDelta();
    place(playerIcon.get(), player.get(), size);
    for (const Target& t : targets)
        place(t.icon.get(), t.transform.get(), size);
}

} // namespace kv
