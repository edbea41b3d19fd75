/*
 * Sizes and places root canvases over the screen, lays out the rectangles below them and lists
 * their graphics for drawing. A pass compares the screen, the scale, two global generation
 * counters and the parent's transform with what the last pass stored, and does only the work that
 * changed. Enabling a root canvas forces a pass and registers it with the event system, which then
 * repeats updateLayout each frame. Nested canvases skip all of this and are laid out as ordinary
 * children.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace kv {

KV_REGISTER(Canvas) {
    Canvas::describeFields(t);
}

void Canvas::describeFields(TypeBuilder<Canvas>& t) {
    t.field("sortingOrder", &Canvas::sortingOrder_);
}

// The search starts at the parent, because starting here would find this canvas itself.
bool Canvas::isRootCanvas() const {
    Transform* parent = transform().parent();
    return !parent || !parent->gameObject().getComponentInParent<Canvas>(true);
}

std::vector<Canvas*> Canvas::rootsInDrawOrder() {
    std::vector<Canvas*> canvases;
    World* world = World::current();
    if (!world)
        return canvases;
    for (Canvas* c : world->findObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas())
            canvases.push_back(c);
    // The stable sort keeps canvases of equal sorting order in the order the world listed them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return canvases;
}

RectTransform& Canvas::rectTransform() {
    auto* rt = getComponent<RectTransform>();
    return rt ? *rt : *gameObject().addComponent<RectTransform>();
}

namespace {
// Goes top down: a child's rectangle is worked out from its parent's, so each object is synced
// before its own children are visited.
void layoutChildren(const Transform& parent, const Rect& parentRect) {
    for (Transform* child : parent.children()) {
        GameObject& o = child->gameObject();
        auto* rt = o.getComponent<RectTransform>();
        if (!rt)
            rt = o.addComponent<RectTransform>();
        rt->syncWith(parentRect);
        layoutChildren(*child, rt->rectIn(parentRect));
    }
}

// An inactive object hides its whole subtree, while a disabled graphic leaves out only itself. A
// parent is added before its children, so children are drawn over it.
void collect(const Transform& t, std::vector<Graphic*>& out) {
    const GameObject& o = t.gameObject();
    if (!o.activeSelf())
        return;
    for (Graphic* g : o.getComponents<Graphic>())
        if (g->enabled())
            out.push_back(g);
    for (Transform* child : t.children())
        collect(*child, out);
}
} // namespace

void Canvas::updateLayout(bool always) {
    if (!isRootCanvas())
        return;
    auto* scaler = getComponent<CanvasScaler>();
    Vector2 screen = Screen::size();
    scaleFactor_ = scaler ? scaler->scaleFor(screen) : 1.0f;
    // The counters are global, so a change under another canvas also causes a pass here. That
    // costs time but never misses a change.
    const bool layout = always || screen != laidScreen_ || scaleFactor_ != laidScale_ ||
                        RectTransform::layoutGeneration() != laidRects_ ||
                        Transform::hierarchyGeneration() != laidHierarchy_;
    const Transform* parent = transform().parent();
    Vector3 parentPosition, parentScale;
    Quaternion parentRotation;
    if (parent) {
        parentPosition = parent->position();
        parentRotation = parent->rotation();
        parentScale = parent->lossyScale();
    }
    // Exactly: Quaternion's == tolerates a small turn, which a slow turn would pile up.
    const Quaternion& q = laidParentRotation_;
    const bool parentMoved =
        parent && (parentPosition != laidParentPosition_ || parentScale != laidParentScale_ ||
                   parentRotation.x != q.x || parentRotation.y != q.y || parentRotation.z != q.z ||
                   parentRotation.w != q.w);
    if (!layout && !parentMoved)
        return;
    RectTransform& rt = rectTransform();
    if (layout) {
        // With anchors at the corner and the pivot in the middle, the position is the screen's
        // centre. A 1600x1200 screen at scale 2 gives a size of 800x600 placed at (800, 600).
        rt.setAnchors(Vector2::zero(), Vector2::zero());
        rt.setPivot({0.5f, 0.5f});
        rt.setSizeDelta(screen / scaleFactor_);
        rt.setAnchoredPosition(screen * 0.5f);
        transform().setLocalScale({scaleFactor_, scaleFactor_, 1.0f});
        transform().setLocalRotation(Quaternion::identity());
    }
    // An overlay under a moving object (the drone's HUD under its rig) stays put on the screen:
    // it takes its place in world space, whatever its parents do.
    if (parent) {
        const Vector3 s = parentScale;
        // Cancels the parent's scale: under a parent scaled by 2, a canvas scale of 3 becomes a
        // local 1.5. A zero parent scale cannot be undone, so 1 is used to avoid dividing by zero.
        auto inverse = [](float v) { return v != 0.0f ? 1.0f / v : 1.0f; };
        transform().setPositionAndRotation({screen.x * 0.5f, screen.y * 0.5f, 0.0f},
                                           Quaternion::identity());
        transform().setLocalScale(
            {scaleFactor_ * inverse(s.x), scaleFactor_ * inverse(s.y), inverse(s.z)});
        laidParentPosition_ = parentPosition;
        laidParentRotation_ = parentRotation;
        laidParentScale_ = parentScale;
    }
    // When only the parent moved, the children need no new layout, because their rectangles are
    // relative to the canvas.
    if (!layout)
        return;
    layoutChildren(transform(), rt.rectIn(Rect{}));
    laidScreen_ = screen;
    laidScale_ = scaleFactor_;
    // Read after the layout, so that changes made by the pass itself, such as added
    // RectTransforms, do not start another one next frame.
    laidRects_ = RectTransform::layoutGeneration();
    laidHierarchy_ = Transform::hierarchyGeneration();
}

void Canvas::collectGraphics(std::vector<Graphic*>& out) const {
    collect(transform(), out);
}

void Canvas::onEnable() {
    if (!isRootCanvas())
        return;
    // Laid out before it is registered, so the event system does not get a canvas with stale
    // rectangles.
    updateLayout(true);
    if (World* world = World::current()) {
        EventSystem::ensure(*world).addCanvas(*this);
        registered_ = true;
    }
}

// Goes by the flag, not by isRootCanvas(), because the canvas may have been moved under another
// since it was enabled. It uses current() so that disabling does not create an event system.
void Canvas::onDisable() {
    if (!registered_)
        return;
    registered_ = false;
    if (EventSystem* events = EventSystem::current())
        events->removeCanvas(*this);
}

} // namespace kv
