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
    Vector2 size = Vector2::scale(anchorMax_ - anchorMin_, parentRect.size()) + sizeDelta_;
    return Rect::fromPositionSize(-Vector2::scale(pivot_, size), size);
}

Vector2 RectTransform::anchorReference(const Rect& parentRect) const {
    Vector2 anchor{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                   anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return parentRect.min() + Vector2::scale(parentRect.size(), anchor);
}

void RectTransform::place(const Rect& parentRect) const {
    Vector2 want = anchorReference(parentRect) + anchoredPosition_;
    Vector3 local = transform().localPosition();
    if (local.x != want.x || local.y != want.y)
        transform().setLocalPosition({want.x, want.y, local.z});
    written_ = want;
}

void RectTransform::syncWith(const Rect& parentRect) const {
    Vector2 local = transform().localPosition().xy();
    if (written_ && local != *written_) {
        anchoredPosition_ = local - anchorReference(parentRect);
        written_ = local;
        return;
    }
    place(parentRect);
}

Vector2 RectTransform::anchoredPosition() const {
    sync();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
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

void RectTransform::setAnchors(Vector2 min, Vector2 max) {
    Rect parent = parentRect();
    syncWith(parent);
    anchorMin_ = min;
    anchorMax_ = max;
    place(parent);
}

void RectTransform::setPivot(Vector2 v) {
    Rect parent = parentRect();
    syncWith(parent);
    pivot_ = v;
    place(parent);
}

void RectTransform::setSizeDelta(Vector2 v) {
    sizeDelta_ = v;
}

void RectTransform::syncChain() const {
    if (RectTransform* parent = parentRectTransform())
        parent->syncChain();
    sync();
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    syncChain();
    Rect r = rect();
    Matrix4x4 m = transform().localToWorldMatrix();
    return {m.multiplyPoint3x4({r.xMin(), r.yMin(), 0.0f}),
            m.multiplyPoint3x4({r.xMin(), r.yMax(), 0.0f}),
            m.multiplyPoint3x4({r.xMax(), r.yMax(), 0.0f}),
            m.multiplyPoint3x4({r.xMax(), r.yMin(), 0.0f})};
}

} // namespace kv
