/*
 * Drags and glides a content rectangle inside a viewport by changing its anchored position. The
 * drag handlers record a starting point and place the content relative to it; lateUpdate measures
 * velocity during a drag and afterwards applies glide or spring-back. Both rely on offsetFor,
 * which compares the two rectangles in viewport units and says how far the content must return.
 * Moves go through setContentPosition, which holds disabled axes still.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

namespace kv {

KV_REGISTER(ScrollRect) {
    ScrollRect::describeFields(t);
}

void ScrollRect::describeFields(TypeBuilder<ScrollRect>& t) {
    t.field("content", &ScrollRect::content_);
    t.field("viewport", &ScrollRect::viewport_);
    t.field("horizontal", &ScrollRect::horizontal_);
    t.field("vertical", &ScrollRect::vertical_);
    // The labels stand in the same order as the enumerators.
    t.enumField("movementType", &ScrollRect::movementType_, {"Unrestricted", "Elastic", "Clamped"});
    t.field("elasticity", &ScrollRect::elasticity_);
    t.field("inertia", &ScrollRect::inertia_);
    t.field("decelerationRate", &ScrollRect::decelerationRate_);
}

namespace {
// Resistance of elastic content pulled `overStretch` past an edge of a viewport of `size`.
float rubberDelta(float overStretch, float size) {
    if (size <= 0.0f)
        return 0.0f;
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / size + 1.0f)) * size *
           Mathf::sign(overStretch);
}
} // namespace

RectTransform* ScrollRect::viewport() const {
    RectTransform* v = viewport_.get();
    return v ? v : getComponent<RectTransform>();
}

// Returns false, leaving the results unusable, when the viewport or the content is missing.
bool ScrollRect::bounds(Bounds& view, Bounds& content) const {
    RectTransform* vp = viewport();
    RectTransform* c = content_.get();
    if (!vp || !c)
        return false;
    Rect vr = vp->rect();
    view = {vr.min(), vr.max()};
    // Corners are brought into the viewport's local space, where the box around them is aligned
    // with its edges even if the content is rotated.
    Matrix4x4 toView = vp->transform().worldToLocalMatrix();
    // Starts inside out, so the first corner sets both limits.
    content = {{Mathf::Infinity, Mathf::Infinity}, {-Mathf::Infinity, -Mathf::Infinity}};
    for (const Vector3& corner : c->worldCorners()) {
        Vector2 p = toView.multiplyPoint3x4(corner).xy();
        content.min = Vector2::min(content.min, p);
        content.max = Vector2::max(content.max, p);
    }
    // Content smaller than the viewport counts as the viewport's size, grown about its pivot,
    // so it rests where its pivot says instead of bouncing between the edges.
    Vector2 excess = (view.max - view.min) - (content.max - content.min);
    Vector2 pivot = c->pivot();
    // With a viewport 100 wide, content 60 wide and pivot 0, the excess of 40 all goes to the max
    // side, so the content rests against the min edge.
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0.0f) {
            content.min[axis] -= excess[axis] * pivot[axis];
            content.max[axis] += excess[axis] * (1.0f - pivot[axis]);
        }
    }
    return true;
}

// Zero on an axis means nothing to correct: the axis is disabled, the content covers the viewport
// there, or movement is unrestricted.
Vector2 ScrollRect::offsetFor(Vector2 delta) const {
    Bounds view, content;
    if (movementType_ == MovementType::Unrestricted || !bounds(view, content))
        return Vector2::zero();
    Vector2 offset;
    const bool axes[2] = {horizontal_, vertical_};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis])
            continue;
        float min = content.min[axis] + delta[axis], max = content.max[axis] + delta[axis];
        float minOffset = view.min[axis] - min, maxOffset = view.max[axis] - max;
        // A gap at the min edge gives a negative offset, one at the max edge a positive offset.
        // The 0.001 tolerance keeps rounding noise from counting as a gap.
        if (minOffset < -0.001f)
            offset[axis] = minOffset;
        else if (maxOffset > 0.001f)
            offset[axis] = maxOffset;
    }
    return offset;
}

void ScrollRect::setContentPosition(Vector2 position) {
    RectTransform* c = content_.get();
    if (!c)
        return;
    Vector2 current = c->anchoredPosition();
    if (!horizontal_)
        position.x = current.x;
    if (!vertical_)
        position.y = current.y;
    if (position != current)
        c->setAnchoredPosition(position);
}

// A press stops a glide at once, before any drag has begun.
void ScrollRect::onInitializePotentialDrag(PointerEventData&) {
    velocity_ = Vector2::zero();
}

void ScrollRect::onBeginDrag(PointerEventData& data) {
    RectTransform* vp = viewport();
    if (!content_ || !vp)
        return;
    auto local = RectTransformUtility::screenPointToLocalPointInRectangle(*vp, data.position);
    if (!local)
        return;
    // Both starting points are kept so onDrag works from the total finger movement instead of
    // adding up steps. The pointer is measured in the viewport, which does not move with the
    // content.
    pointerStart_ = *local;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& data) {
    RectTransform* vp = viewport();
    if (!dragging_ || !content_ || !vp)
        return;
    auto local = RectTransformUtility::screenPointToLocalPointInRectangle(*vp, data.position);
    if (!local)
        return;
    Vector2 position = contentStart_ + (*local - pointerStart_);
    // The content has not moved yet, so the delta runs from its present position to the wanted
    // one. Adding the offset puts the content back at the edge.
    Vector2 offset = offsetFor(position - content_->anchoredPosition());
    position += offset;
    // Elastic content gets part of the overshoot back. Pulled 50 past the edge of a 100 viewport,
    // the offset is -50 and rubberDelta about -21.6, so the content ends 21.6 past the edge.
    if (movementType_ == MovementType::Elastic) {
        Bounds view, content;
        if (bounds(view, content)) {
            Vector2 viewSize = view.max - view.min;
            for (int axis = 0; axis < 2; ++axis)
                if (offset[axis] != 0.0f)
                    position[axis] -= rubberDelta(offset[axis], viewSize[axis]);
        }
    }
    setContentPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData&) {
    dragging_ = false;
}

// Without this, a drag cut short by disabling would still be in force when the component is
// enabled again.
void ScrollRect::onDisable() {
    dragging_ = false;
    velocity_ = Vector2::zero();
}

void ScrollRect::lateUpdate() {
    RectTransform* c = content_.get();
    if (!c)
        return;
    float dt = Time::unscaledDeltaTime();
    Vector2 position = c->anchoredPosition();
    if (dt > 0.0f && !dragging_) {
        Vector2 offset = offsetFor(Vector2::zero());
        if (offset != Vector2::zero() || velocity_ != Vector2::zero()) {
            for (int axis = 0; axis < 2; ++axis) {
                // Axes are handled separately: one can spring back to its edge while the other
                // glides.
                if (movementType_ == MovementType::Elastic && offset[axis] != 0.0f) {
                    float speed = velocity_[axis];
                    position[axis] =
                        Mathf::smoothDamp(position[axis], position[axis] + offset[axis], speed,
                                          elasticity_, Mathf::Infinity, dt);
                    // Speeds under one unit per second become zero, so the motion ends and later
                    // frames can skip this work.
                    velocity_[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
                } else if (inertia_) {
                    // The power of dt makes slowing independent of frame rate: at 0.135, a speed
                    // of 100 falls to 13.5 after one second.
                    velocity_[axis] *= std::pow(decelerationRate_, dt);
                    if (std::abs(velocity_[axis]) < 1.0f)
                        velocity_[axis] = 0.0f;
                    position[axis] += velocity_[axis] * dt;
                } else {
                    velocity_[axis] = 0.0f;
                }
            }
            // The content is still at its old place here, so the whole planned step is checked and
            // cut at the edge before it is applied.
            if (movementType_ == MovementType::Clamped)
                position += offsetFor(position - c->anchoredPosition());
            setContentPosition(position);
        }
    }
    Vector2 now = c->anchoredPosition();
    if (dt > 0.0f && dragging_ && inertia_) {
        // Smoothed over about a tenth of a second, so one uneven frame does not fling it.
        Vector2 frameVelocity = (now - previousPosition_) / dt;
        // At 60 frames per second each frame moves the velocity about a sixth of the way to the
        // newest measurement.
        velocity_ = Vector2::lerp(velocity_, frameVelocity, dt * 10.0f);
    }
    // Recorded outside drags too, so the first dragged frame measures one frame's movement and not
    // the distance since the last drag.
    previousPosition_ = now;
}

} // namespace kv
