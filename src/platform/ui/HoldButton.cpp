#include "platform/ui/HoldButton.h"

namespace kv {

KV_REGISTER(HoldButton) {
    KV_FIELD(onDown);
    KV_FIELD(onUp);
}

void HoldButton::run(const std::vector<PersistentCall>& calls) {
    // Copied: a binding may change the list.
    for (const PersistentCall& call : std::vector<PersistentCall>(calls))
        call.invoke();
}

void HoldButton::onPointerDown(PointerEventData&) {
    if (!isActiveAndEnabled() || !isInteractable() || held_)
        return;
    held_ = true;
    run(onDown);
}

void HoldButton::onPointerUp(PointerEventData&) {
    if (!held_)
        return;
    held_ = false;
    run(onUp);
}

// A button hidden while held still lets go of what it holds.
void HoldButton::onDisable() {
    if (held_) {
        held_ = false;
        run(onUp);
    }
}

} // namespace kv
