#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/Watched.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kv {

// Rectangle layout of an interface object inside its parent's rectangle. Anchors and pivot
// are fractions (0..1) of the parent's and the own rectangle; the size is the anchors' span
// of the parent plus sizeDelta. The anchored position is the pivot's offset from the anchor
// reference point, in the parent's units. Scale, rotation and hierarchy stay with the
// object's Transform.
//
// The anchored position is stored here and mirrored into the Transform's local x and y.
// When code moves the Transform itself (a shake, a re-parent that keeps the world place),
// the next read or layout pass takes the anchored position from it; otherwise the layout
// pass rewrites the local position so the rectangle follows its parent's size changes.
//
// Canvases lay out only after something that moves other rectangles changed: anchors, pivot
// or size of any rectangle, a field written by name, a new rectangle (layoutGeneration counts
// them), a re-parented object or the screen. The anchored position set in code places its own
// rectangle at once and moves nothing else.
class RectTransform : public Component {
    KV_COMPONENT(RectTransform, Component)

public:
    static void describeFields(TypeBuilder<RectTransform>& t);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void setAnchorMin(Vector2 v);
    void setAnchorMax(Vector2 v);
    void setAnchors(Vector2 min, Vector2 max);
    void setPivot(Vector2 v);
    void setSizeDelta(Vector2 v);
    void setAnchoredPosition(Vector2 v);

    // In the object's own units, relative to the pivot.
    Rect rect() const;
    // Same, for a given parent rectangle (layout walks pass it down).
    Rect rectIn(const Rect& parentRect) const;
    // The parent's rect, or an empty one at the origin when the parent has no RectTransform.
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;

    // Bottom-left, top-left, top-right, bottom-right, in world units (screen pixels for
    // screen canvases).
    std::array<Vector3, 4> worldCorners() const;

    // Brings the Transform and the anchored position in step (see the class comment).
    void sync() const { syncWith(parentRect()); }
    void syncWith(const Rect& parentRect) const;
    // Syncs every RectTransform from the top of the chain down to this one, so world
    // placements read now are current.
    void syncChain() const;

    void awake() override;
    // Grows with every change that may move rectangles other than the changed one.
    static std::uint64_t layoutGeneration();

private:
    template <class, class> friend class Watched;
    void fieldWritten();
    Vector2 anchorReference(const Rect& parentRect) const;
    void place(const Rect& parentRect) const;

    Watched<Vector2, RectTransform> anchorMin_{this, {0.5f, 0.5f}};
    Watched<Vector2, RectTransform> anchorMax_{this, {0.5f, 0.5f}};
    Watched<Vector2, RectTransform> pivot_{this, {0.5f, 0.5f}};
    Watched<Vector2, RectTransform> sizeDelta_{this, {100.0f, 100.0f}};
    // Written by name it needs a layout; written here it is placed at once.
    mutable Watched<Vector2, RectTransform> anchoredPosition_{this, {}};
    // Local x, y last written to the Transform; none until the first placement, so values
    // set straight into the fields (scene loading) win over the Transform's.
    mutable std::optional<Vector2> written_;
};

} // namespace kv
