#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>

#include <vector>

namespace kv {

class Graphic;
class RectTransform;

// A screen canvas: the root of an interface tree drawn over the screen. Its own rectangle is
// the screen divided by the scale of a CanvasScaler on the same object, so world units under
// it are screen pixels (origin bottom-left). Canvases draw and take touches in order of
// `sortingOrder` (higher on top); inside one, later objects in hierarchy order are on top.
//
// A Canvas under another canvas is a plain part of that tree. Every object under a canvas
// gets a RectTransform in the layout pass if it has none.
class Canvas : public Behaviour {
    KV_COMPONENT(Canvas, Behaviour)

public:
    static void describeFields(TypeBuilder<Canvas>& t);

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    // Layout units to screen pixels, as of the last layout pass.
    float scaleFactor() const { return scaleFactor_; }
    bool isRootCanvas() const;
    // The current world's active root canvases in the order they are drawn (by sorting order,
    // then creation).
    static std::vector<Canvas*> rootsInDrawOrder();
    RectTransform& rectTransform();

    // Fits the canvas to the screen and brings every rectangle under it up to date, when the
    // screen, a rectangle's shape or the hierarchy changed since the last pass (or `always`).
    // The event system runs it at the start of each frame; call it after changing the screen
    // size when the layout is needed before then.
    void updateLayout(bool always = false);
    // Active, enabled graphics in draw order (hierarchy order, the first drawn first).
    void collectGraphics(std::vector<Graphic*>& out) const;

    void onEnable() override;
    void onDisable() override;

private:
    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
    bool registered_ = false;
    // What the last pass laid out for.
    Vector2 laidScreen_{-1.0f, -1.0f};
    float laidScale_ = 0.0f;
    std::uint64_t laidRects_ = 0, laidHierarchy_ = 0;
    // Where the parent was (an overlay under a moving object is placed again when it moves).
    Vector3 laidParentPosition_, laidParentScale_;
    Quaternion laidParentRotation_;
};

} // namespace kv
