#include "platform/ui/Selectable.h"

#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace kv {

KV_REGISTER(Selectable) {
    Selectable::describeFields(t);
}

void Selectable::describeFields(TypeBuilder<Selectable>& t) {
    t.field("interactable", &Selectable::interactable_);
    t.field("targetGraphic", &Selectable::target_);
    t.field("normalColor", &Selectable::normalColor);
    t.field("highlightedColor", &Selectable::highlightedColor);
    t.field("pressedColor", &Selectable::pressedColor);
    t.field("disabledColor", &Selectable::disabledColor);
    t.field("fadeDuration", &Selectable::fadeDuration);
}

bool Selectable::isInteractable() const {
    return interactable_ && CanvasGroup::interactableAt(gameObject());
}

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

void Selectable::onEnable() {
    state_ = currentState();
    applyTint(true);
}

void Selectable::onDisable() {
    if (Graphic* g = targetGraphic())
        g->setTint(Color::white());
}

void Selectable::update() {
    const SelectionState now = currentState();
    if (now != state_) {
        Graphic* g = targetGraphic();
        fadeFrom_ = g ? g->tint() : Color::white();
        fadeTime_ = 0;
        state_ = now;
    }
    fadeTime_ += Time::unscaledDeltaTime();
    applyTint(false);
}

void Selectable::applyTint(bool instant) {
    Graphic* g = targetGraphic();
    if (!g)
        return;
    const float t = instant || fadeDuration <= 0 ? 1.0f : std::min(fadeTime_ / fadeDuration, 1.0f);
    g->setTint(Color::lerp(fadeFrom_, stateColor(state_), t));
}

} // namespace kv
