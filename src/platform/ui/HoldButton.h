#pragma once

#include "platform/core/PersistentCall.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"

#include <vector>

namespace kv {

// A control that reports its press and its release (a trigger held down), each with its own
// scene bindings.
class HoldButton : public Selectable, public IPointerDownHandler, public IPointerUpHandler {
    KV_COMPONENT(HoldButton, Selectable)

public:
    std::vector<PersistentCall> onDown;
    std::vector<PersistentCall> onUp;

    bool isHeld() const { return held_; }
    void onPointerDown(PointerEventData& data) override;
    void onPointerUp(PointerEventData& data) override;
    void onDisable() override;

private:
    static void run(const std::vector<PersistentCall>& calls);
    bool held_ = false;
};

} // namespace kv
