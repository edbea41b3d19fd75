#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace kv {

// A button's way to show an object.
class ActivateObject : public Behaviour {
    KV_COMPONENT(ActivateObject, Behaviour)

public:
    Ref<GameObject> MyObject;

    void ActivatMe();
};

} // namespace kv
