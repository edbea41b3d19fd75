#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace kv {

class Graphic;

// What a control shows: pressed while a finger that went down on it is still over it,
// highlighted under the mouse pointer or when chosen with the keyboard or gamepad, disabled
// when it or a panel group above it is not interactable.
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// Base of the controls a player operates (button, slider). The state tints the target graphic
// (by default the graphic on the control's own object), fading over `fadeDuration` real
// seconds so it also answers while the game clock is stopped.
class Selectable : public Behaviour {
    KV_COMPONENT(Selectable, Behaviour)

public:
    static void describeFields(TypeBuilder<Selectable>& t);

    bool interactable() const { return interactable_; }
    void setInteractable(bool b) { interactable_ = b; }
    // Its own flag and every panel group above it allow use.
    bool isInteractable() const;

    SelectionState state() const { return state_; }
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic);
    Color stateColor(SelectionState state) const;

    // Enter (or the gamepad's A) on the control chosen with the keyboard.
    virtual void onSubmit() {}

    void onEnable() override;
    void onDisable() override;
    void update() override;
    // A frame around the control chosen with the keyboard, drawn over the interface, so the
    // choice shows whatever the control's colours.
    void onGUI() override;

    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f; // unit: s (real time)
    Color focusColor{1.0f, 0.8f, 0.2f, 1.0f};
    float focusWidth = 3; // unit: screen pixels

protected:
    Selectable() = default;

private:
    SelectionState currentState() const;
    void applyTint(bool instant);

    bool interactable_ = true;
    Ref<Graphic> target_;
    SelectionState state_ = SelectionState::Normal;
    Color fadeFrom_ = Color::white();
    float fadeTime_ = 0;   // real seconds since the state last changed
    bool settled_ = false; // the fade has ended: the tint stays until the state changes
};

} // namespace kv
