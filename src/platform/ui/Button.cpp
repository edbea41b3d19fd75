#include "platform/ui/Button.h"

namespace kv {

KV_REGISTER(Button) {
    Button::describeFields(t);
}

void Button::describeFields(TypeBuilder<Button>& t) {
    t.field("onClick", &Button::bindings_);
}

void Button::onPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && isInteractable())
        press();
}

void Button::onSubmit() {
    press();
}

void Button::press() {
    // Copied: a binding may change the list (a scene change, another binding's set-up).
    for (const PersistentCall& call : std::vector<PersistentCall>(bindings_))
        call.invoke();
    onClick_.invoke();
}

} // namespace kv
