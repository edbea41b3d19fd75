#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"

namespace kv {

KV_REGISTER(Selectable) {
    Selectable::describeFields(t);
}

void Selectable::describeFields(TypeBuilder<Selectable>& t) {
    t.field("interactable", &Selectable::interactable_);
}

bool Selectable::isInteractable() const {
    return interactable_ && CanvasGroup::interactableAt(gameObject());
}

} // namespace kv
