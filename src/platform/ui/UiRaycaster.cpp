/*
 * Finds the graphic under a screen point by walking a canvas's object tree. The point is converted
 * into the canvas root's local space, then into each child's space on the way down, with the
 * parent's rectangle and the blocking state passed along. Children are tried before their parent's
 * own graphics. The first match fills the shared Hit, and the true result ends the whole
 * recursion.
 */
#include "platform/ui/UiRaycaster.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace kv {

namespace {
// The point in the child's local plane. Screen canvases are flat, so the view runs along z
// and only x and y count. False when the child is scaled to nothing on an axis.
bool toChildLocal(const Transform& child, Vector2 p, Vector2& out) {
    Vector3 s = child.localScale();
    if (s.x == 0.0f || s.y == 0.0f)
        return false;
    Vector3 lp = child.localPosition();
    // Undoes position, then rotation, then scale. With position (10, 0), no rotation and scale 2,
    // the point (30, 8) becomes (10, 4).
    Vector3 d{p.x - lp.x, p.y - lp.y, 0.0f};
    Quaternion q = child.localRotation();
    if (q != Quaternion::identity())
        d = Quaternion::inverse(q) * d;
    out = {d.x / s.x, d.y / s.y};
    return true;
}
} // namespace

UiRaycaster::Hit UiRaycaster::raycast(const std::vector<Canvas*>& canvasesTopFirst,
                                      Vector2 screenPoint) {
    for (const Canvas* canvas : canvasesTopFirst)
        if (Hit hit = raycast(*canvas, screenPoint))
            return hit;
    return {};
}

UiRaycaster::Hit UiRaycaster::raycast(const Canvas& canvas, Vector2 screenPoint) {
    const Transform& root = canvas.transform();
    Vector3 local = root.inverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    Hit hit;
    visit(root, local.xy(), Rect{}, true, hit);
    return hit;
}

bool UiRaycaster::visit(const Transform& t, Vector2 point, const Rect& parentRect, bool blocks,
                        Hit& hit) {
    GameObject& o = t.gameObject();
    if (!o.activeSelf())
        return false;
    RectTransform* rt = nullptr;
    CanvasGroup* group = nullptr;
    for (const auto& c : o.components()) {
        const TypeInfo& type = c->type();
        if (!rt && type.isA(RectTransform::staticType()))
            rt = static_cast<RectTransform*>(c.get());
        else if (!group && type.isA(CanvasGroup::staticType()) &&
                 static_cast<CanvasGroup*>(c.get())->enabled())
            group = static_cast<CanvasGroup*>(c.get());
    }
    if (!rt)
        return false; // not laid out yet
    // A group that ignores its parents can turn blocking back on; otherwise one false on the way
    // down stays false.
    if (group)
        blocks = group->ignoreParentGroups() ? group->blocksRaycasts()
                                             : blocks && group->blocksRaycasts();
    Rect own = rt->rectIn(parentRect);

    const auto& children = t.children();
    // Children are tried even when the point lies outside this rectangle, since they may reach
    // past it.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Vector2 childPoint;
        if (toChildLocal(**it, point, childPoint) && visit(**it, childPoint, own, blocks, hit))
            return true;
    }
    // Blocking is tested after the children, because a group further down may have turned it on
    // again.
    if (!blocks || !own.contains(point))
        return false;
    // Later components draw over earlier ones on the same object.
    const auto& components = o.components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        if (!(*it)->type().isA(Graphic::staticType()))
            continue;
        auto* g = static_cast<Graphic*>(it->get());
        if (g->enabled() && g->raycastTarget()) {
            hit = {g, &o};
            return true;
        }
    }
    return false;
}

} // namespace kv
