/*
 * Keeps a number within a range and shows it through the anchors of the fill and handle
 * rectangles. Pointer presses and drags become a fraction along the track, then a value, and end
 * in the same set as calls from code. set constrains the value, updates the visuals and then
 * notifies, so listeners see a slider that is already up to date.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

namespace kv {

KV_REGISTER(Slider) {
    Slider::describeFields(t);
}

void Slider::describeFields(TypeBuilder<Slider>& t) {
    t.field("minValue", &Slider::minValue_);
    t.field("maxValue", &Slider::maxValue_);
    t.field("wholeNumbers", &Slider::wholeNumbers_);
    t.field("value", &Slider::value_);
    // The labels stand in the same order as the enumerators.
    t.enumField("direction", &Slider::direction_,
                {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
    t.field("fillRect", &Slider::fillRect_);
    t.field("handleRect", &Slider::handleRect_);
    t.field("onValueChanged", &Slider::bindings_);
}

// The ends may be given in either order. NaN becomes the lower end, because clamping by comparison
// would not reliably catch it.
float Slider::constrain(float v) const {
    float lo = Mathf::min(minValue_, maxValue_), hi = Mathf::max(minValue_, maxValue_);
    v = std::isnan(v) ? lo : Mathf::clamp(v, lo, hi);
    return wholeNumbers_ ? Mathf::round(v) : v;
}

void Slider::setRange(float min, float max) {
    minValue_ = min;
    maxValue_ = max;
    set(value_, true);
}

void Slider::setWholeNumbers(bool b) {
    wholeNumbers_ = b;
    set(value_, true);
}

void Slider::setValue(float v) {
    set(v, true);
}

void Slider::setValueWithoutNotify(float v) {
    set(v, false);
}

void Slider::set(float v, bool notify) {
    // The old value is read constrained, so setting the same effective value again notifies
    // nobody.
    float before = value();
    value_ = constrain(v);
    updateVisuals();
    if (!notify || value_ == before)
        return;
    // Iterates over a copy, so a binding may change the list while it runs.
    for (const PersistentCall& binding : std::vector<PersistentCall>(bindings_))
        binding.invoke();
    // Reads the value after the bindings have run, so if one of them set the slider again, the
    // listeners receive the newer number.
    onValueChanged_.invoke(value_);
}

// A range with no width has no meaningful fraction, so it counts as 0 instead of dividing by zero.
float Slider::normalizedValue() const {
    if (Mathf::approximately(minValue_, maxValue_))
        return 0.0f;
    return Mathf::inverseLerp(minValue_, maxValue_, value());
}

void Slider::setNormalizedValue(float t) {
    setValue(Mathf::lerp(minValue_, maxValue_, t));
}

void Slider::setDirection(SliderDirection d) {
    direction_ = d;
    updateVisuals();
}

void Slider::setFillRect(RectTransform* rect) {
    fillRect_ = rect;
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    updateVisuals();
}

// A value loaded into the field has not passed through set, so it is constrained here, without
// notifying listeners.
void Slider::onEnable() {
    value_ = constrain(value_);
    updateVisuals();
}

bool Slider::vertical() const {
    return direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
}

bool Slider::reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

// Only anchors change, on the slider's axis; across it both rectangles span their parent in full.
// At a fraction of 0.25 the fill covers 0 to 0.25, or 0.75 to 1 when reversed.
void Slider::updateVisuals() {
    float t = normalizedValue();
    bool reversed = this->reversed();
    int axis = vertical() ? 1 : 0;
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 min = Vector2::zero(), max = Vector2::one();
        if (reversed)
            min[axis] = 1.0f - t;
        else
            max[axis] = t;
        fill->setAnchors(min, max);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 min = Vector2::zero(), max = Vector2::one();
        // Equal anchors on the axis pin the handle to one point, so its length there does not
        // follow the value.
        min[axis] = max[axis] = reversed ? 1.0f - t : t;
        handle->setAnchors(min, max);
    }
}

// An event is ignored when the control is not interactable, no track is found, the point cannot be
// converted or the track has no length.
void Slider::setFromPointer(const PointerEventData& data) {
    if (!isInteractable())
        return;
    // Along the fill's parent when there is one (the track), else the slider itself.
    RectTransform* track = fillRect_ ? fillRect_->parentRectTransform() : nullptr;
    // The fill's own rectangle would not do as a track, since its anchors move with the value.
    if (!track)
        track = getComponent<RectTransform>();
    if (!track)
        return;
    auto local = RectTransformUtility::screenPointToLocalPointInRectangle(*track, data.position);
    if (!local)
        return;
    Rect r = track->rect();
    float size = vertical() ? r.height : r.width;
    if (size <= 0.0f)
        return;
    // Local coordinates have the pivot at the origin, so the near edge is subtracted first. On a
    // track from -100 to 100, local x 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
    float t = vertical() ? (local->y - r.yMin()) / size : (local->x - r.xMin()) / size;
    if (reversed())
        t = 1.0f - t;
    // A finger dragged beyond the track holds the value at the nearer end.
    setNormalizedValue(Mathf::clamp01(t));
}

// A press moves the value straight to the finger, without waiting for a drag.
void Slider::onPointerDown(PointerEventData& data) {
    setFromPointer(data);
}

void Slider::onDrag(PointerEventData& data) {
    setFromPointer(data);
}

} // namespace kv
