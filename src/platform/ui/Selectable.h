#pragma once

#include "platform/core/Behaviour.h"

namespace kv {

// Base of the controls a player operates (button, slider).
class Selectable : public Behaviour {
    KV_COMPONENT(Selectable, Behaviour)

public:
    static void describeFields(TypeBuilder<Selectable>& t);

    bool interactable() const { return interactable_; }
    void setInteractable(bool b) { interactable_ = b; }
    // Its own flag and every panel group above it allow use.
    bool isInteractable() const;

protected:
    Selectable() = default;

private:
    bool interactable_ = true;
};

} // namespace kv
