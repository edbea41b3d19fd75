#include "platform/core/World.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SimulatedClock.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace kv {

namespace {
World* g_current = nullptr;
}

World* World::current() {
    return g_current;
}

World::World(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<SimulatedClock>()) {
    previous_ = g_current;
    g_current = this;
}

World::~World() {
    World* outer = g_current;
    g_current = this;
    destroyEverything();
    owned_.clear();
    subsystems_.clear();
    g_current = outer == this ? previous_ : outer;
}

void World::setClock(std::unique_ptr<Clock> clock) {
    if (clock)
        clock_ = std::move(clock);
}

// ---- frame -------------------------------------------------------------------

void World::frame() {
    World* outer = g_current;
    g_current = this;

    time_.beginFrame(clock_->advance());
    for (Subsystem* s : std::vector<Subsystem*>(subsystems_))
        s->beginFrame();

    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9) {
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
            if (!(hooks_[i] & kFixedUpdateHook))
                continue;
            Component* c = components_[i];
            if (c && c->started_ && c->enabledNotified_ && !c->destroyPending_)
                c->fixedUpdate();
        }
        for (Subsystem* s : std::vector<Subsystem*>(subsystems_))
            s->fixedStep(time_.fixedDeltaTime);
        routines_.resumeFixed();
        time_.inFixedStep = false;
    }

    runStarts();
    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
        if (!(hooks_[i] & kUpdateHook))
            continue;
        Component* c = components_[i];
        if (c && c->started_ && c->enabledNotified_ && !c->destroyPending_)
            c->update();
    }
    invokes_.run(time_.time);
    routines_.resumeFrame(time_);
    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
        if (!(hooks_[i] & kLateUpdateHook))
            continue;
        Component* c = components_[i];
        if (c && c->started_ && c->enabledNotified_ && !c->destroyPending_)
            c->lateUpdate();
    }

    processDelayedDestroys();
    flushDestroyed();
    for (Subsystem* s : std::vector<Subsystem*>(subsystems_))
        s->endFrame();
    flushDestroyed();
    for (Subsystem* s : std::vector<Subsystem*>(subsystems_))
        s->render();

    g_current = outer;
}

void World::runFrames(int count) {
    for (int i = 0; i < count; ++i)
        frame();
}

void World::runSeconds(double realSeconds) {
    double end = time_.realtimeSinceStartup + realSeconds - 1e-9;
    while (time_.realtimeSinceStartup < end)
        frame();
}

void World::runStarts() {
    // Components enabled by another's start also start in this stage.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c)
                continue;
            c->startQueued_ = false;
            if (!c->started_ && c->enabledNotified_ && !c->destroyPending_) {
                c->started_ = true;
                c->start();
            }
        }
    }
}

// ---- creation and activation -----------------------------------------------

GameObject* World::adopt(std::unique_ptr<GameObject> object) {
    object->worldIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    ++liveObjects_;
    return objects_.back().get();
}

GameObject* World::createObject(std::string name) {
    return adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), activeScene_)));
}

GameObject* World::createAsset(std::string name) {
    return adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), kAssetScene)));
}

void World::componentAdded(Component& c) {
    c.worldIndex_ = components_.size();
    components_.push_back(&c);
    hooks_.push_back(kUpdateHook | kFixedUpdateHook | kLateUpdateHook);
    GameObject& o = *c.gameObject_;
    if (!o.isAsset() && o.activeInHierarchy())
        awakeAndEnable(c);
}

void World::awakeAndEnable(Component& c) {
    if (c.destroyPending_ || !c.gameObject_->activeInHierarchy())
        return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    enable(c);
}

void World::enable(Component& c) {
    if (c.enabledNotified_ || c.destroyPending_ || !c.isActiveAndEnabled())
        return;
    c.enabledNotified_ = true;
    c.onEnable();
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.emplace_back(&c);
    }
}

void World::disable(Component& c, bool stopRoutines) {
    if (stopRoutines)
        routines_.stopAll(c);
    if (!c.enabledNotified_)
        return;
    c.enabledNotified_ = false;
    c.onDisable();
}

void World::hierarchyActivationChanged(GameObject& object, bool wasActiveInHierarchy) {
    if (object.isAsset())
        return;
    bool now = object.activeInHierarchy();
    if (now != wasActiveInHierarchy)
        propagateActivation(object, now, true);
}

void World::propagateActivation(GameObject& object, bool active, bool root) {
    // An inactive child keeps its state whatever its parents do.
    if (!root && !object.activeSelf_)
        return;
    std::vector<Ref<Component>> comps;
    for (auto& c : object.components_)
        comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c || c->gameObject_ != &object)
            continue;
        if (active)
            awakeAndEnable(*c);
        else
            disable(*c, true);
    }
    std::vector<Ref<GameObject>> children;
    for (Transform* t : object.transform_.children())
        children.emplace_back(&t->gameObject());
    for (auto& ref : children)
        if (GameObject* child = ref.get();
            child && child->transform_.parent() == &object.transform_)
            propagateActivation(*child, active, false);
}

void World::behaviourEnabledChanged(Behaviour& b) {
    if (!b.isAwake())
        return; // the object has not been active yet: awake will handle it
    if (b.enabled())
        enable(b);
    else
        disable(b, false);
}

void World::setApplicationFocus(bool focused) {
    for (std::size_t i = 0, n = components_.size(); i < n; ++i)
        if (Component* c = components_[i]; c && c->enabledNotified_ && !c->destroyPending_)
            c->onApplicationFocus(focused);
}

void World::setApplicationPause(bool paused) {
    for (std::size_t i = 0, n = components_.size(); i < n; ++i)
        if (Component* c = components_[i]; c && c->enabledNotified_ && !c->destroyPending_)
            c->onApplicationPause(paused);
}

// ---- searches ----------------------------------------------------------------

std::vector<GameObject*> World::objects() const {
    std::vector<GameObject*> out;
    out.reserve(liveObjects_);
    for (auto& o : objects_)
        if (o)
            out.push_back(o.get());
    return out;
}

std::vector<Component*> World::findComponents(const TypeInfo& type, bool includeInactive) const {
    std::vector<Component*> out;
    for (Component* c : components_) {
        if (!c || c->destroyPending_ || !c->type().isA(type))
            continue;
        const GameObject& o = *c->gameObject_;
        if (o.isAsset() || (!includeInactive && !o.activeInHierarchy()))
            continue;
        out.push_back(c);
    }
    return out;
}

// ---- destruction -------------------------------------------------------------

void World::destroy(GameObject& object, float delay) {
    if (delay > 0.0f) {
        delayed_.push_back({Ref<GameObject>(&object), {}, time_.time + delay});
        return;
    }
    if (object.destroyPending_)
        return;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        for (auto& c : o->components_)
            c->destroyPending_ = true;
        for (Transform* t : o->transform_.children())
            stack.push_back(&t->gameObject());
    }
    pendingObjects_.emplace_back(&object);
}

void World::destroy(Component& component, float delay) {
    if (delay > 0.0f) {
        delayed_.push_back({{}, Ref<Component>(&component), time_.time + delay});
        return;
    }
    if (component.destroyPending_)
        return;
    component.destroyPending_ = true;
    pendingComponents_.emplace_back(&component);
}

void World::processDelayedDestroys() {
    if (delayed_.empty())
        return;
    std::vector<Delayed> due;
    std::erase_if(delayed_, [&](const Delayed& d) {
        if (d.due > time_.time)
            return false;
        due.push_back(d);
        return true;
    });
    for (auto& d : due) {
        if (GameObject* o = d.object.get())
            destroy(*o);
        else if (Component* c = d.component.get())
            destroy(*c);
    }
}

void World::flushDestroyed() {
    // onDestroy may ask for more destructions; they are carried out in the same flush.
    for (int round = 0; round < 64 && !(pendingObjects_.empty() && pendingComponents_.empty());
         ++round) {
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& ref : comps)
            if (Component* c = ref.get(); c && !c->gameObject_->destroyPending_)
                destroyComponentNow(*c);
        auto objs = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& ref : objs)
            if (GameObject* o = ref.get())
                destroyTreeNow(*o);
    }
    if (dirty_)
        compact();
}

void World::destroyComponentNow(Component& c) {
    disable(c, true);
    if (c.awoken_)
        c.onDestroy();
    invokes_.cancel(c);
    components_[c.worldIndex_] = nullptr;
    auto& list = c.gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end())
        list.erase(it);
    dirty_ = true;
}

void World::destroyTreeNow(GameObject& root) {
    std::vector<GameObject*> tree{&root};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (Transform* t : tree[i]->transform_.children())
            tree.push_back(&t->gameObject());
    for (GameObject* o : tree)
        for (auto& c : o->components_)
            disable(*c, true);
    for (GameObject* o : tree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_)
                c.onDestroy();
            invokes_.cancel(c);
            routines_.stopAll(c);
        }
    root.transform_.unlinkFromParent();
    for (GameObject* o : tree) {
        for (auto& c : o->components_)
            components_[c->worldIndex_] = nullptr;
        o->transform_.children_.clear();
        std::size_t index = o->worldIndex_;
        objects_[index].reset();
        --liveObjects_;
    }
    dirty_ = true;
}

void World::hookMissing(const Component& c, std::uint8_t hook) {
    if (c.worldIndex_ < components_.size() && components_[c.worldIndex_] == &c)
        hooks_[c.worldIndex_] &= static_cast<std::uint8_t>(~hook);
}

void World::compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]) {
            components_[kept] = c;
            hooks_[kept] = hooks_[i];
            c->worldIndex_ = kept++;
        }
    components_.resize(kept);
    hooks_.resize(kept);
    std::erase_if(objects_, [](auto& p) { return !p; });
    for (std::size_t i = 0; i < objects_.size(); ++i)
        objects_[i]->worldIndex_ = i;
    dirty_ = false;
}

void World::destroyEverything() {
    for (auto& o : objects_)
        if (o && !o->transform_.parent())
            destroy(*o);
    flushDestroyed();
    pendingStart_.clear();
    delayed_.clear();
}

// ---- subsystems --------------------------------------------------------------

void World::addSubsystem(Subsystem& subsystem) {
    if (std::find(subsystems_.begin(), subsystems_.end(), &subsystem) == subsystems_.end())
        subsystems_.push_back(&subsystem);
    lookups_.clear();
}

void World::removeSubsystem(Subsystem& subsystem) {
    std::erase(subsystems_, &subsystem);
    lookups_.clear();
}

std::size_t World::nextSubsystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

} // namespace kv
