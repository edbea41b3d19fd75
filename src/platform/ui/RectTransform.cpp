/*
 * Computes rectangles from anchors, pivot and size, and keeps the anchored position and the
 * Transform's local x and y in step. Sizes are worked out from the fields up the parent chain,
 * without reading any Transform. syncWith() decides which side is newer by comparing the Transform
 * with the last position written, then either adopts the move or calls place(). A shared counter
 * tells layout code when rectangles may have changed.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"

namespace kv {

KV_REGISTER(RectTransform) {
    RectTransform::describeFields(t);
}

void RectTransform::describeFields(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin_);
    t.field("anchorMax", &RectTransform::anchorMax_);
    t.field("pivot", &RectTransform::pivot_);
    t.field("sizeDelta", &RectTransform::sizeDelta_);
    t.field("anchoredPosition", &RectTransform::anchoredPosition_);
}

namespace {
std::uint64_t g_layoutGeneration = 1;
}

std::uint64_t RectTransform::layoutGeneration() {
    return g_layoutGeneration;
}

void RectTransform::fieldWritten() {
    ++g_layoutGeneration;
}

void RectTransform::awake() {
    ++g_layoutGeneration; // a new rectangle to place
}

// Looks at the direct parent only, so an object without a RectTransform in between ends the chain.
RectTransform* RectTransform::parentRectTransform() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().getComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
    RectTransform* parent = parentRectTransform();
    return parent ? parent->rect() : Rect{};
}

Rect RectTransform::rect() const {
    return rectIn(parentRect());
}

Rect RectTransform::rectIn(const Rect& parentRect) const {
    const Vector2 size =
        Vector2::scale(anchorMax_.get() - anchorMin_.get(), parentRect.size()) + sizeDelta_.get();
    return Rect::fromPositionSize(-Vector2::scale(pivot_, size), size);
}

// The pivot picks the point between the anchors: with anchors 0.25 and 0.75, pivot 0 and a parent
// from -400 to 400, x is -400 + 800 * 0.25 = -200.
Vector2 RectTransform::anchorReference(const Rect& parentRect) const {
    const Vector2 min = anchorMin_, max = anchorMax_, pivot = pivot_;
    Vector2 anchor{min.x + (max.x - min.x) * pivot.x, min.y + (max.y - min.y) * pivot.y};
    return parentRect.min() + Vector2::scale(parentRect.size(), anchor);
}

void RectTransform::place(const Rect& parentRect) const {
    Vector2 want = anchorReference(parentRect) + anchoredPosition_.get();
    Vector3 local = transform().localPosition();
    if (local.x != want.x || local.y != want.y)
        transform().setLocalPosition({want.x, want.y, local.z});
    // Recorded even when nothing had to move, since syncWith() takes any later difference from it
    // as a move made by other code.
    written_ = want;
}

void RectTransform::syncWith(const Rect& parentRect) const {
    Vector2 local = transform().localPosition().xy();
    if (written_ && local != *written_) {
        // The Transform was moved elsewhere: local x 130 with the reference at 100 becomes an
        // anchored x of 30. Writing unwatched keeps this from asking for a new layout.
        anchoredPosition_.unwatched() = local - anchorReference(parentRect);
        written_ = local;
        return;
    }
    place(parentRect);
}

// Though const, this may write the Transform, because sync() places the rectangle when no outside
// move is pending.
Vector2 RectTransform::anchoredPosition() const {
    sync();
    return anchoredPosition_;
}

// There is no sync first, so a pending move of the Transform is overwritten by the new position.
void RectTransform::setAnchoredPosition(Vector2 v) {
    anchoredPosition_.unwatched() = v;
    place(parentRect());
}

// Anchors and pivot move the reference point: sync first so a pending Transform move is
// kept, then place again with the same anchored position.
void RectTransform::setAnchorMin(Vector2 v) {
    setAnchors(v, anchorMax_);
}

void RectTransform::setAnchorMax(Vector2 v) {
    setAnchors(anchorMin_, v);
}

// A value written that is already there changes no other rectangle (no new layout).
void RectTransform::setAnchors(Vector2 min, Vector2 max) {
    Rect parent = parentRect();
    syncWith(parent);
    if (min != anchorMin_.get())
        anchorMin_ = min;
    if (max != anchorMax_.get())
        anchorMax_ = max;
    place(parent);
}

void RectTransform::setPivot(Vector2 v) {
    Rect parent = parentRect();
    syncWith(parent);
    if (v != pivot_.get())
        pivot_ = v;
    place(parent);
}

// Size plays no part in the anchor reference, so the rectangle's own local position stays valid
// and needs no placing.
void RectTransform::setSizeDelta(Vector2 v) {
    if (v != sizeDelta_.get())
        sizeDelta_ = v;
}

void RectTransform::syncChain() const {
    if (RectTransform* parent = parentRectTransform())
        parent->syncChain();
    sync();
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    // The matrix depends on the parents' positions too, so the chain is synced before it is read.
    // The rectangle is relative to the pivot, which is the Transform's origin.
    syncChain();
    Rect r = rect();
    Matrix4x4 m = transform().localToWorldMatrix();
    return {m.multiplyPoint3x4({r.xMin(), r.yMin(), 0.0f}),
            m.multiplyPoint3x4({r.xMin(), r.yMax(), 0.0f}),
            m.multiplyPoint3x4({r.xMax(), r.yMax(), 0.0f}),
            m.multiplyPoint3x4({r.xMax(), r.yMin(), 0.0f})};
}

} // namespace kv
