#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"

namespace kv {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

// Moves its content with a dragging finger, along the enabled axes. After the finger lifts
// the content glides on with its velocity (when `inertia`), slowing by `decelerationRate`
// per second. Elastic content may be pulled past the viewport's edges with growing
// resistance and springs back; Clamped content stops at them. Runs on unscaled time, so it
// works while the game clock is paused.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    KV_COMPONENT(ScrollRect, Behaviour)

public:
    static void describeFields(TypeBuilder<ScrollRect>& t);

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* rect) { content_ = rect; }
    // The visible area; this object's own rectangle when unset.
    RectTransform* viewport() const;
    void setViewport(RectTransform* rect) { viewport_ = rect; }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool b) { horizontal_ = b; }
    bool vertical() const { return vertical_; }
    void setVertical(bool b) { vertical_ = b; }
    MovementType movementType() const { return movementType_; }
    void setMovementType(MovementType m) { movementType_ = m; }
    bool inertia() const { return inertia_; }
    void setInertia(bool b) { inertia_ = b; }
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float r) { decelerationRate_ = r; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float e) { elasticity_ = e; }
    // Content units per second.
    Vector2 velocity() const { return velocity_; }
    void setVelocity(Vector2 v) { velocity_ = v; }
    bool dragging() const { return dragging_; }
    void stopMovement() { velocity_ = Vector2::zero(); }

    void onInitializePotentialDrag(PointerEventData& data) override;
    void onBeginDrag(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onEndDrag(PointerEventData& data) override;
    void lateUpdate() override;
    void onDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
    };
    // The content's rectangle in the viewport's units, grown to the viewport's size where
    // it is smaller, and the viewport's own.
    bool bounds(Bounds& view, Bounds& content) const;
    // How far the content, moved by `delta`, would have to move back inside the viewport.
    Vector2 offsetFor(Vector2 delta) const;
    void setContentPosition(Vector2 position);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
};

} // namespace kv
