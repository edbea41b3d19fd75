/*
 * Gives components their access to the object they sit on and to the current world. Names, tags
 * and messages go to the owning object, which must be set by then; delayed calls go to the world's
 * queue and are dropped when there is no world. Operations are looked up by name in the type's
 * registered table. The helpers at the end resolve loosely typed arguments for `argCast`.
 */
#include "platform/core/Component.h"

#include "platform/core/ArgCast.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace kv {

const TypeInfo& Component::staticType() {
    // Allocated once and not deleted, so the reference stays valid even while other static objects
    // are destroyed at exit.
    static const TypeInfo& info = *new TypeInfo("Component", nullptr, nullptr, "kv::Component");
    return info;
}

// Reached when a class does not override the hook, or calls the base version; the world is then
// told that this component lacks it. The two hooks below work the same way.
void Component::update() {
    if (World* w = World::current())
        w->hookMissing(*this, World::kUpdateHook);
}

void Component::fixedUpdate() {
    if (World* w = World::current())
        w->hookMissing(*this, World::kFixedUpdateHook);
}

void Component::lateUpdate() {
    if (World* w = World::current())
        w->hookMissing(*this, World::kLateUpdateHook);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::compareTag(std::string_view tag) const {
    return gameObject_->compareTag(tag);
}
bool Component::isActiveAndEnabled() const {
    return gameObject_->activeInHierarchy();
}

void Component::sendMessage(std::string_view name, const Arg& arg) const {
    gameObject_->sendMessage(name, arg);
}

// False means either that no such operation is registered or that the operation itself reported
// failure.
bool Component::call(std::string_view operation, const Arg& arg) {
    const TypeInfo::OperationInfo* op = type().findOperation(operation);
    return op && op->call(*this, arg);
}

// Returns null after reporting an unknown key, so callers must check the result.
const std::string* Component::operationNamed(const std::string& key) const {
    const std::string* name = type().operationNameOf(key);
    if (!name)
        type().reportMissingOperation(key, "[" + type().name() +
                                               "] Cannot invoke a member that is not one of "
                                               "its registered operations");
    return name;
}

// The queue takes an absolute due time: a delay of 2 at time 10 is due at 12. The last argument is
// the repeat interval, 0 here for a single call.
void Component::invoke(std::string operation, float delay) {
    if (World* w = World::current())
        w->invokes().add(*this, std::move(operation), w->time().time + delay, 0.0f);
}

void Component::invokeRepeating(std::string operation, float delay, float repeatRate) {
    if (World* w = World::current())
        w->invokes().add(*this, std::move(operation), w->time().time + delay, repeatRate);
}

void Component::cancelInvoke() {
    if (World* w = World::current())
        w->invokes().cancel(*this);
}

void Component::cancelInvoke(std::string_view operation) {
    if (World* w = World::current())
        w->invokes().cancel(*this, operation);
}

bool Component::isInvoking() const {
    World* w = World::current();
    return w && w->invokes().isPending(*this);
}

bool Component::isInvoking(std::string_view operation) const {
    World* w = World::current();
    return w && w->invokes().isPending(*this, operation);
}

namespace detail {
// `any_cast` matches the stored type exactly, so a pointer kept as a derived component type is not
// recognised here.
GameObject* argObject(const Arg& a) {
    if (auto* o = std::any_cast<GameObject*>(&a))
        return *o;
    if (auto* c = std::any_cast<Component*>(&a))
        return *c ? &(*c)->gameObject() : nullptr;
    return nullptr;
}

Component* argComponent(const Arg& a, const TypeInfo& want) {
    if (auto* c = std::any_cast<Component*>(&a)) {
        // The component passed in comes first if it is of the wanted kind. Searching its object
        // straight away could return another one of the same kind.
        if (*c && (*c)->type().isA(want))
            return *c;
        return *c ? (*c)->gameObject().getComponent(want) : nullptr;
    }
    if (auto* o = std::any_cast<GameObject*>(&a))
        return *o ? (*o)->getComponent(want) : nullptr;
    return nullptr;
}
} // namespace detail

} // namespace kv
