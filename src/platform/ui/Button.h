#pragma once

#include "platform/core/PersistentCall.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

#include <vector>

namespace kv {

// Calls its scene bindings and then its code listeners when clicked through the event
// system while interactable.
class Button : public Selectable, public IPointerClickHandler {
    KV_COMPONENT(Button, Selectable)

public:
    static void describeFields(TypeBuilder<Button>& t);

    UiEvent<>& onClick() { return onClick_; }
    // Bindings from the scene file, each with its own argument.
    std::vector<PersistentCall>& persistentCalls() { return bindings_; }

    void onPointerClick(PointerEventData& data) override;
    void onSubmit() override;

private:
    void press();

    UiEvent<> onClick_;
    std::vector<PersistentCall> bindings_;
};

} // namespace kv
