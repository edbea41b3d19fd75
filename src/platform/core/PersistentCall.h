#pragma once

#include "platform/core/Arg.h"
#include "platform/core/Ref.h"

#include <string>

namespace kv {

class GameObject;

// A stored binding of a control to a named operation, as scene content writes it:
// the operation `operation` of the component of kind `component` on `target`.
// `argument` is empty, int, float, bool, std::string, Ref<GameObject> or
// Ref<Component>; handles are turned into pointers when the call runs.
// The component name "GameObject" reaches the object itself ("SetActive" with a bool).
struct PersistentCall {
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    Arg argument;

    // Logs an error naming what is missing and returns false when the call cannot run.
    bool invoke() const;
};

} // namespace kv
