/*
 * Keeps an object's own state and components and reports changes to the World. Name, tag and
 * active flag are changed first and reported after, together with the old value, so the World can
 * compare both. Searches go up or down the Transform tree and pass over components waiting for
 * destruction.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <cstdlib>
#include <utility>

namespace kv {

namespace {
// Returns a reference, so with no world there is nothing to give back and the program ends after
// logging.
World& requireWorld() {
    World* w = World::current();
    if (!w) {
        Log::error("GameObject: no world exists; create a kv::World before any object");
        std::abort();
    }
    return *w;
}
} // namespace

GameObject::GameObject(std::string name, int scene)
    : name_(std::move(name)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
    if (name == name_)
        return;
    // By the time the world is told, the object already has its new name; the old one survives
    // only in this argument.
    std::string old = std::exchange(name_, std::move(name));
    if (world_)
        world_->objectRenamed(*this, old);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_)
        return;
    std::string old = std::exchange(tag_, std::move(tag));
    if (world_)
        world_->objectRetagged(*this, old);
}

GameObject* GameObject::create(std::string name) {
    return requireWorld().createObject(std::move(name));
}

GameObject* GameObject::createAsset(std::string name) {
    return requireWorld().createAsset(std::move(name));
}

// One inactive ancestor is enough: an object with its own flag on under an inactive parent gives
// false.
bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_)
            return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_)
        return;
    // Must be read before the flag changes. Under an inactive parent it is false both before and
    // after, so nothing really switches.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    if (World* w = World::current())
        w->hierarchyActivationChanged(*this, was);
}

void GameObject::setScene(int scene) {
    scene_ = scene;
    for (Transform* c : transform_.children())
        c->gameObject().setScene(scene);
}

void GameObject::keepThroughSceneChanges() {
    // The scene is set from the root down, so the whole tree is kept, not just this object. Asset
    // trees are left alone.
    GameObject& root = transform_.root().gameObject();
    if (!root.isAsset())
        root.setScene(kKeptScene);
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
    if (!component)
        return nullptr;
    Component* c = component.get();
    // The owner must be set before the world is told, because awake may run at once and
    // gameObject() dereferences this pointer.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    if (World* w = World::current())
        w->componentAdded(*c);
    return c;
}

Component* GameObject::addComponent(const TypeInfo& type) {
    auto c = type.create();
    if (!c) {
        Log::error("GameObject: cannot create component of abstract type " + type.name());
        return nullptr;
    }
    return addComponent(std::move(c));
}

// Gives the first match in the order of adding; a component of a derived type matches too.
Component* GameObject::getComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (!c->destroyPending_ && c->type().isA(type))
            return c.get();
    return nullptr;
}

void GameObject::collectInChildren(const TypeInfo& type, bool includeInactive,
                                   std::vector<Component*>& out) const {
    // Tested again at each level, so an inactive child cuts off its whole branch.
    if (!includeInactive && !activeInHierarchy())
        return;
    for (auto& c : components_)
        if (!c->destroyPending_ && c->type().isA(type))
            out.push_back(c.get());
    for (Transform* child : transform_.children())
        child->gameObject().collectInChildren(type, includeInactive, out);
}

Component* GameObject::getComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    // Collects every match and takes the first: this object's own components come before those of
    // its children, depth first.
    std::vector<Component*> found;
    collectInChildren(type, includeInactive, found);
    return found.empty() ? nullptr : found.front();
}

Component* GameObject::getComponentInParent(const TypeInfo& type, bool includeInactive) const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        // Goes on upwards instead of stopping, since an inactive object can have an active parent.
        if (!includeInactive && !o.activeInHierarchy())
            continue;
        if (Component* c = o.getComponent(type))
            return c;
    }
    return nullptr;
}

void GameObject::sendMessage(std::string_view name, const Arg& arg) const {
    // A handler may add or destroy components, so the loop runs over weak references taken
    // beforehand. Components added meanwhile do not get this message, and destroyed ones are
    // skipped.
    std::vector<Ref<Component>> receivers;
    for (auto& c : components_)
        receivers.emplace_back(c.get());
    for (auto& ref : receivers) {
        Component* c = ref.get();
        if (!c || c->isDestroyPending())
            continue;
        const TypeInfo::OperationInfo* op = c->type().findOperation(name);
        // A component without the operation is passed over silently; a wrong argument is logged
        // and the remaining receivers are still called.
        if (op && !op->call(*c, arg))
            Log::error("[" + c->type().name() + "] Message '" + std::string(name) +
                       "' carries an argument of the wrong kind");
    }
}

} // namespace kv
