#pragma once

#include "platform/core/Behaviour.h"

namespace kv {

// Marks a panel. A panel is shown or hidden by activating or deactivating its object.
class Menu : public Behaviour {
    KV_COMPONENT(Menu, Behaviour)
};

} // namespace kv
