/*
 * Works out a control's state each frame and fades its graphic's tint towards that state's colour.
 * update compares the fresh state with the stored one, restarts the fade on a change, and stops
 * touching the tint once the fade has ended. onEnable applies the colour at once, and onDisable
 * returns the graphic to white. onGUI separately frames the control that the event system has
 * selected.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace kv {

KV_REGISTER(Selectable) {
    Selectable::describeFields(t);
}

void Selectable::describeFields(TypeBuilder<Selectable>& t) {
    t.field("interactable", &Selectable::interactable_);
    t.field("targetGraphic", &Selectable::target_);
    KV_FIELD(normalColor);
    KV_FIELD(highlightedColor);
    KV_FIELD(pressedColor);
    KV_FIELD(disabledColor);
    KV_FIELD(fadeDuration);
    KV_FIELD(focusColor);
    KV_FIELD(focusWidth);
}

bool Selectable::isInteractable() const {
    return interactable_ && CanvasGroup::interactableAt(gameObject());
}

// Without an assigned graphic, the one on the same object is looked up at each call.
Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = target_.get())
        return g;
    return getComponent<Graphic>();
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    target_ = graphic;
}

Color Selectable::stateColor(SelectionState state) const {
    switch (state) {
    case SelectionState::Highlighted:
        return highlightedColor;
    case SelectionState::Pressed:
        return pressedColor;
    case SelectionState::Disabled:
        return disabledColor;
    case SelectionState::Normal:
        break;
    }
    return normalColor;
}

// The order sets the priority: disabled beats pressed, and pressed beats highlighted. Without an
// event system a control can only be normal or disabled.
SelectionState Selectable::currentState() const {
    if (!isInteractable())
        return SelectionState::Disabled;
    const EventSystem* events = EventSystem::current();
    if (!events)
        return SelectionState::Normal;
    GameObject& self = gameObject();
    if (events->isPressing(self))
        return SelectionState::Pressed;
    if (events->selectedGameObject() == &self || events->isHovering(self))
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// A full-strength tint marked as settled means no fade runs until the state next changes.
void Selectable::onEnable() {
    state_ = currentState();
    applyTint(true);
    settled_ = true;
}

void Selectable::onDisable() {
    if (Graphic* g = targetGraphic())
        g->setTint(Color::white());
}

void Selectable::update() {
    const SelectionState now = currentState();
    // A settled control leaves the tint alone, so a colour field changed meanwhile shows only
    // after the next state change.
    if (now == state_ && settled_)
        return;
    if (now != state_) {
        Graphic* g = targetGraphic();
        // Fading starts from the tint on show, so a change in the middle of a fade does not jump.
        fadeFrom_ = g ? g->tint() : Color::white();
        fadeTime_ = 0;
        state_ = now;
    }
    fadeTime_ += Time::unscaledDeltaTime();
    applyTint(false);
    // Checked after the tint is applied, so the last frame of a fade has already reached the full
    // colour.
    settled_ = fadeTime_ >= fadeDuration;
}

void Selectable::onGUI() {
    const EventSystem* events = EventSystem::current();
    const auto* rect = getComponent<RectTransform>();
    if (!events || !rect || events->selectedGameObject() != &gameObject() || focusWidth <= 0)
        return;
    const auto corners = rect->worldCorners();
    const float w = focusWidth;
    const float left = corners[0].x - w, right = corners[2].x + w;
    // World y grows upwards and GUI y downwards, hence the flip. On a 720 high screen, corners at
    // y 100 and 150 with width 3 give top 567 and bottom 623.
    const float top = static_cast<float>(Screen::height()) - corners[2].y - w;
    const float bottom = static_cast<float>(Screen::height()) - corners[0].y + w;
    // The GUI colour is shared with other drawing, so it is put back afterwards.
    const Color saved = GUI::color();
    GUI::setColor(focusColor);
    GUI::drawTexture({left, top, right - left, w}, "");
    GUI::drawTexture({left, bottom - w, right - left, w}, "");
    // The side bars fit between the top and bottom bars, so no corner is painted twice when the
    // focus colour is translucent.
    GUI::drawTexture({left, top + w, w, bottom - top - 2 * w}, "");
    GUI::drawTexture({right - w, top + w, w, bottom - top - 2 * w}, "");
    GUI::setColor(saved);
}

void Selectable::applyTint(bool instant) {
    Graphic* g = targetGraphic();
    if (!g)
        return;
    // A duration of zero or less counts as finished, which also avoids dividing by zero. With 0.1
    // s, a fade 0.05 s old is halfway.
    const float t = instant || fadeDuration <= 0 ? 1.0f : std::min(fadeTime_ / fadeDuration, 1.0f);
    g->setTint(Color::lerp(fadeFrom_, stateColor(state_), t));
}

} // namespace kv
