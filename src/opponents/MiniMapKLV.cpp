/*
 * Keeps screen markers on moving targets. Each frame update runs follow for every entry: it
 * projects the target's position to the screen, converts that to viewArea's local units and lets
 * placement choose between the plain icon and the edge icon. start falls back to the main camera
 * when none is set. Without a camera or a viewArea no marker is touched.
 */
#include "opponents/MiniMapKLV.h"

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kv {

KV_REGISTER(MiniMapKLV) {
    KV_FIELD(mainCamera);
    KV_FIELD(miniMapRect);
    KV_FIELD(mmScale);
    KV_FIELD(mmInitialPosition);
    KV_FIELD(dummyIcon);
    KV_FIELD(viewArea);
    KV_FIELD(targets);
}

void MiniMapKLV::Target::describe(RecordBuilder<Target>& r) {
    r.field("transform", &Target::transform)
        .field("icon", &Target::icon)
        .field("outScreenIcon", &Target::outScreenIcon);
}

namespace {
void setShown(Image* icon, bool shown) {
    if (icon)
        icon->gameObject().setActive(shown);
}
void enableIcon(Image* icon, bool enabled) {
    if (icon)
        icon->setEnabled(enabled);
}
} // namespace

// Works in fractions of the size, where the border lies at 0.5. For a 200 by 100 rectangle, the
// point (150, 20) gives 0.75 and 0.2, so it is outside and pinned to (100, 20). A zero side yields
// fraction 0 instead of a division by zero.
MiniMapKLV::Placement MiniMapKLV::placement(Vector2 local, Vector2 size) {
    const float u = size.x != 0.0f ? local.x / size.x : 0.0f;
    const float v = size.y != 0.0f ? local.y / size.y : 0.0f;
    return {std::max(std::abs(u), std::abs(v)) > 0.5f,
            {Mathf::clamp(u, -0.5f, 0.5f) * size.x, Mathf::clamp(v, -0.5f, 0.5f) * size.y}};
}

void MiniMapKLV::awake() {
    miniMapRect = getComponent<RectTransform>();
}

void MiniMapKLV::start() {
    if (RectTransform* own = miniMapRect.get()) {
        const Vector3 scale = transform().localScale();
        mmScale = {own->sizeDelta().x * scale.x, own->sizeDelta().y * scale.y};
        mmInitialPosition = own->anchoredPosition();
    }
    if (!mainCamera)
        mainCamera = Camera::main();
    if (!mainCamera)
        Log::error("[MiniMapKLV] No camera for the markers of " + gameObject().name());
    if (!viewArea)
        Log::error("[MiniMapKLV] No viewArea set on " + gameObject().name());
}

void MiniMapKLV::follow(std::size_t index, Camera& camera, RectTransform& area) {
    const Target& t = targets[index];
    GameObject* target = t.transform.get();
    if (!target) {
        setShown(t.icon.get(), false);
        setShown(t.outScreenIcon.get(), false);
        // The list of targets may have grown since the last call, so the flags are sized before
        // indexing.
        if (gone_.size() < targets.size())
            gone_.resize(targets.size(), false);
        if (!gone_[index])
            Log::info("[MiniMapKLV] The target of marker " + std::to_string(index) + " on " +
                      gameObject().name() + " is gone; its markers stay hidden");
        gone_[index] = true;
        return;
    }
    const bool active = target->activeInHierarchy();
    // This switches the image components, while setShown below switches whole objects. An inactive
    // target therefore stays unmarked even though its chosen icon is set active.
    enableIcon(t.icon.get(), active);
    enableIcon(t.outScreenIcon.get(), active);

    const Vector3 world = target->transform().position();
    const float yaw = target->transform().eulerAngles().y;
    Image* dummy = dummyIcon.get();
    if (dummy) {
        if (auto* rect = dummy->getComponent<RectTransform>())
            rect->setAnchoredPosition({world.x, world.z});
        // A turn about the vertical axis becomes an opposite turn about the screen's z axis: yaw
        // 90 gives -90.
        dummy->transform().setLocalEulerAngles({0.0f, 0.0f, -yaw});
    }

    const Vector3 screen = camera.worldToScreenPoint(world);
    const auto local =
        RectTransformUtility::screenPointToLocalPointInRectangle(area, {screen.x, screen.y});
    // Without a local point the markers keep their previous place and state.
    if (!local)
        return;
    const Rect r = area.rect();
    const Placement p = placement(*local, {r.width, r.height});
    Image* chosen = p.outside ? t.outScreenIcon.get() : t.icon.get();
    setShown(chosen, true);
    // The other icon is hidden before the null check, so it cannot linger when the chosen one is
    // unset.
    setShown(p.outside ? t.icon.get() : t.outScreenIcon.get(), false);
    if (!chosen)
        return;
    if (auto* rect = chosen->getComponent<RectTransform>())
        rect->setAnchoredPosition(p.anchored);
    chosen->transform().setLocalRotation(dummy ? dummy->transform().localRotation()
                                               : Quaternion::euler(0.0f, 0.0f, -yaw));
}

void MiniMapKLV::update() {
    Camera* camera = mainCamera.get();
    RectTransform* area = viewArea.get();
    if (!camera || !area)
        return;
    for (std::size_t i = 0; i < targets.size(); ++i)
        follow(i, *camera, *area);
}

} // namespace kv
