#pragma once

#include "platform/core/PersistentCall.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

#include <vector>

namespace kv {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value in [minValue, maxValue], set by code or by pressing and dragging along the
// slider's rectangle. The fill rectangle is stretched to the value and the handle placed at
// it, through their anchors.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
    KV_COMPONENT(Slider, Selectable)

public:
    static void describeFields(TypeBuilder<Slider>& t);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void setRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool b);
    // Clamped to the range (and rounded with wholeNumbers), also when a scene set it.
    float value() const { return constrain(value_); }
    // Tells the listeners when the value changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);
    SliderDirection direction() const { return direction_; }
    void setDirection(SliderDirection d);
    void setFillRect(RectTransform* rect);
    void setHandleRect(RectTransform* rect);

    // Scene bindings (each with its own argument) run before the code listeners.
    UiEvent<float>& onValueChanged() { return onValueChanged_; }
    std::vector<PersistentCall>& persistentCalls() { return bindings_; }

    void onEnable() override;
    void onPointerDown(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;

private:
    float constrain(float v) const;
    bool vertical() const;
    bool reversed() const; // the value grows leftwards or downwards
    void set(float v, bool notify);
    void updateVisuals();
    void setFromPointer(const PointerEventData& data);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    std::vector<PersistentCall> bindings_;
    UiEvent<float> onValueChanged_;
};

} // namespace kv
