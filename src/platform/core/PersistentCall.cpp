/*
 * Runs a stored binding by resolving its names at call time: target object, then component, then
 * operation, then argument. The first step that fails is reported and ends the call with false, so
 * later steps can rely on the earlier ones.
 */
#include "platform/core/PersistentCall.h"

#include "platform/core/ArgCast.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace kv {

namespace {
// Handles are stored so that a binding never keeps a dangling pointer; the
// operation receives the pointer it expects.
Arg resolved(const Arg& a) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. A handle
    // whose object is gone becomes a typed null pointer, not an empty argument.
    if (auto* o = std::any_cast<Ref<GameObject>>(&a))
        return o->get();
    if (auto* c = std::any_cast<Ref<Component>>(&a))
        return c->get();
    return a;
}
} // namespace

bool PersistentCall::invoke() const {
    std::string what = component + "." + operation;
    GameObject* object = target.get();
    if (!object || object->isDestroyPending()) {
        Log::error("PersistentCall: the target object of " + what + " is missing");
        return false;
    }
    Arg arg = resolved(argument);
    // Handled before the type lookup because the object itself isn't a component; an unknown
    // operation and an unfitting argument share one error.
    if (component == "GameObject") {
        if (operation == "SetActive") {
            if (auto v = argCast<bool>(arg)) {
                object->setActive(*v);
                return true;
            }
        }
        Log::error("PersistentCall: GameObject has no operation " + operation +
                   " taking that argument (on " + object->name() + ")");
        return false;
    }
    const TypeInfo* type = TypeInfo::find(component);
    // An unknown type name and a component absent from the object both end as null.
    Component* c = type ? object->getComponent(*type) : nullptr;
    if (!c) {
        Log::error("PersistentCall: " + object->name() + " has no component " + component +
                   " for " + what);
        return false;
    }
    const TypeInfo::OperationInfo* op = c->type().findOperation(operation);
    if (!op) {
        c->type().reportMissingOperation(operation, "PersistentCall: " + component +
                                                        " has no operation " + operation + " (on " +
                                                        object->name() + ")");
        return false;
    }
    if (!op->call(*c, arg)) {
        Log::error("PersistentCall: the argument of " + what + " on " + object->name() +
                   " does not fit its parameter");
        return false;
    }
    return true;
}

} // namespace kv
