/*
 * Runs the frame loop and keeps the lifetime of objects and components. A component passes through
 * componentAdded, awake, enable and a queued start before the hook loops in frame call it.
 * Destruction goes the other way: destroy only marks and queues, and flushDestroyed tears down
 * what is queued. Torn-down entries leave null slots, so worldIndex_ values and the index lists
 * built on them stay valid until compact renumbers everything together. Callbacks can add, disable
 * or destroy things at almost any step, so most loops work on a moved batch, a copy or a count
 * read beforehand.
 */
#include "platform/core/World.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SimulatedClock.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <typeinfo>

namespace kv {

namespace {
World* g_current = nullptr;
}

World* World::current() {
    return g_current;
}

// A null clock selects SimulatedClock. The world that was current is remembered in previous_, so
// nested worlds form a chain that the destructor steps back along.
World::World(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<SimulatedClock>()) {
    previous_ = g_current;
    g_current = this;
}

World::~World() {
    // The world makes itself current first, so that onDestroy callbacks using current() reach this
    // world and not a newer one. Objects go before the owned subsystems because components may
    // still use those in onDestroy. If another world was current, it stays current; otherwise
    // previous_ takes over.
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
    // The loops over subsystems walk a copy, so a subsystem may add or remove others during its
    // call. One removed in mid-pass is still called in that pass and must stay alive until it
    // ends.
    for (Subsystem* s : std::vector<Subsystem*>(subsystems_))
        s->beginFrame();

    // Fixed time catches up with game time in whole steps and the remainder waits for a later
    // frame. With fixedTime 0, a step of 0.02 and time 0.05, two steps run, to 0.02 and 0.04, and
    // 0.01 is left over. The 1e-9 keeps rounding from postponing a step that is due exactly now.
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9) {
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        // Slots are bit positions of the k...Hook constants: 0 is update, 1 is fixedUpdate, 2 is
        // lateUpdate.
        runHook(1, [](Component& c) { c.fixedUpdate(); });
        for (Subsystem* s : std::vector<Subsystem*>(subsystems_))
            s->fixedStep(time_.fixedDeltaTime);
        routines_.resumeFixed();
        time_.inFixedStep = false;
    }

    // Starts come after the fixed steps and before update. A component started here can get its
    // first update in this frame, but its first fixedUpdate no sooner than the next.
    runStarts();
    runHook(0, [](Component& c) { c.update(); });
    invokes_.run(time_.time);
    routines_.resumeFrame(time_);
    runHook(2, [](Component& c) { c.lateUpdate(); });

    // Delayed requests that are due join the queues first, so the flush that follows carries them
    // out in this same frame.
    processDelayedDestroys();
    flushDestroyed();
    for (Subsystem* s : std::vector<Subsystem*>(subsystems_))
        s->endFrame();
    flushDestroyed();
    for (Subsystem* s : std::vector<Subsystem*>(subsystems_))
        s->render();
    // Pruning erases from the hook lists, so it must stay outside the runHook passes, which walk
    // those lists by position.
    pruneHookLists();

    g_current = outer;
}

// Calls one hook by walking its index list. The list is read by position and not by iterator
// because a callback that creates a component appends to it through componentAdded, which may move
// its storage.
template <class F> void World::runHook(int slot, F&& call) {
    const auto bit = static_cast<std::uint8_t>(1u << slot);
    const std::vector<std::uint32_t>& list = hookLists_[slot];
    // While this is above zero flushDestroyed does not compact. A callback may therefore flush
    // destructions in mid-pass: slots turn null, but no index changes its meaning.
    ++looping_;
    // Those added meanwhile wait for the next pass, as they would in creation order.
    for (std::size_t k = 0, n = list.size(); k < n; ++k) {
        const std::uint32_t i = list[k];
        // hookMissing clears the bit as soon as a class proves to lack the hook, while the list
        // entry itself stays until the next prune.
        if (!(hooks_[i] & bit))
            continue;
        Component* c = components_[i];
        if (c && c->started_ && c->enabledNotified_ && !c->destroyPending_)
            call(*c);
    }
    --looping_;
}

void World::pruneHookLists() {
    // The loops skip a stale entry at the cost of a read, so they are dropped only in bulk.
    const std::size_t listed = hookLists_[0].size() + hookLists_[1].size() + hookLists_[2].size();
    // A newly marked class forces a sweep, since all its instances can leave the list at once.
    // Otherwise the stale count must reach a limit that grows with the lists: with 800 entries
    // listed it is 64 + 100 = 164. The count is an estimate, as a destroyed component adds 3 even
    // if it was in fewer lists.
    if (!classMarked_ && staleHooks_ < 64 + listed / 8)
        return;
    for (int slot = 0; slot < 3; ++slot) {
        const auto bit = static_cast<std::uint8_t>(1u << slot);
        std::erase_if(hookLists_[slot], [&](std::uint32_t i) {
            Component* c = components_[i];
            if (!c || !(hooks_[i] & bit))
                return true;
            if (classMarked_) {
                auto it = missingByClass_.find(&typeid(*c));
                if (it != missingByClass_.end() && (it->second & bit)) {
                    // The other instances of a marked class lose their bit here, without each
                    // having to be called once to find out.
                    hooks_[i] &= static_cast<std::uint8_t>(~bit);
                    return true;
                }
            }
            return false;
        });
    }
    staleHooks_ = 0;
    classMarked_ = false;
}

void World::runFrames(int count) {
    for (int i = 0; i < count; ++i)
        frame();
}

// Runs no frame for zero or negative seconds. The 1e-9 keeps a sum of frame times that rounds just
// below the target from costing an extra frame. The clock has to advance real time, or the loop
// does not end.
void World::runSeconds(double realSeconds) {
    double end = time_.realtimeSinceStartup + realSeconds - 1e-9;
    while (time_.realtimeSinceStartup < end)
        frame();
}

void World::runStarts() {
    // Components enabled by another's start also start in this stage.
    while (!pendingStart_.empty()) {
        // The batch is moved out because start() may enable components, which appends to
        // pendingStart_; the outer loop then picks those up.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c)
                continue;
            // Cleared even when the start is skipped, so a component disabled before its start is
            // queued again by its next enable.
            c->startQueued_ = false;
            if (!c->started_ && c->enabledNotified_ && !c->destroyPending_) {
                // Set before the call, so a component that disables and enables itself inside
                // start() is not queued for a second one.
                c->started_ = true;
                c->start();
            }
        }
    }
}

// ---- creation and activation -----------------------------------------------

namespace {
// Objects with this tag are kept out of byTag_. Everything that touches that index has to make the
// same exception, or lookups and removals would disagree with what was listed.
constexpr std::string_view kUntagged = "Untagged";
} // namespace

GameObject* World::adopt(std::unique_ptr<GameObject> object) {
    // worldIndex_ is the object's position in objects_. It only grows from one adoption to the
    // next, so appending to the name and tag lists below keeps them sorted by it.
    object->worldIndex_ = objects_.size();
    object->world_ = this;
    GameObject* o = object.get();
    objects_.push_back(std::move(object));
    ++liveObjects_;
    byName_[o->name_].push_back(o); // the newest is last
    if (o->tag_ != kUntagged)
        byTag_[o->tag_].push_back(o);
    return o;
}

// Inserts at the object's place in creation order, which an object renamed late would lose by
// appending. In a list holding worldIndex_ 2, 5 and 9, an object with 7 goes in before 9.
void World::list(ObjectIndex& index, const std::string& key, GameObject& object) {
    auto& objects = index[key];
    auto at =
        std::lower_bound(objects.begin(), objects.end(), object.worldIndex_,
                         [](const GameObject* o, std::size_t i) { return o->worldIndex_ < i; });
    objects.insert(at, &object);
}

// The key must be the one the object was listed under, and its worldIndex_ must still be the one
// the list was sorted by, as the binary search depends on both. An unknown key or object changes
// nothing, and a list left empty is dropped with its key.
void World::unlist(ObjectIndex& index, const std::string& key, GameObject& object) {
    auto found = index.find(key);
    if (found == index.end())
        return;
    auto& objects = found->second;
    auto at =
        std::lower_bound(objects.begin(), objects.end(), object.worldIndex_,
                         [](const GameObject* o, std::size_t i) { return o->worldIndex_ < i; });
    if (at != objects.end() && *at == &object)
        objects.erase(at);
    if (objects.empty())
        index.erase(found);
}

// Expects name_ to hold the new name already, which is why the old one is passed in to find the
// previous entry.
void World::objectRenamed(GameObject& object, const std::string& oldName) {
    unlist(byName_, oldName, object);
    list(byName_, object.name_, object);
}

void World::objectRetagged(GameObject& object, const std::string& oldTag) {
    if (oldTag != kUntagged)
        unlist(byTag_, oldTag, object);
    if (object.tag_ != kUntagged)
        list(byTag_, object.tag_, object);
}

std::vector<GameObject*> World::objectsNamed(std::string_view name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? std::vector<GameObject*>{} : found->second;
}

std::vector<GameObject*> World::objectsTagged(std::string_view tag) const {
    if (tag == kUntagged) {
        std::vector<GameObject*> out;
        for (auto& o : objects_)
            if (o && o->tag_ == kUntagged)
                out.push_back(o.get());
        return out;
    }
    auto found = byTag_.find(tag);
    return found == byTag_.end() ? std::vector<GameObject*>{} : found->second;
}

GameObject* World::createObject(std::string name) {
    return adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), activeScene_)));
}

GameObject* World::createAsset(std::string name) {
    return adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), kAssetScene)));
}

// Needs a fully constructed component attached to its object: typeid and type() must see the final
// class. components_ and hooks_ grow together and share one index. Activation comes last because
// awake and onEnable may search for this component or destroy it.
void World::componentAdded(Component& c) {
    const auto index = static_cast<std::uint32_t>(components_.size());
    c.worldIndex_ = index;
    components_.push_back(&c);
    std::uint8_t hooks = kUpdateHook | kFixedUpdateHook | kLateUpdateHook;
    if (auto it = missingByClass_.find(&typeid(c)); it != missingByClass_.end())
        hooks &= static_cast<std::uint8_t>(~it->second);
    hooks_.push_back(hooks);
    for (int slot = 0; slot < 3; ++slot)
        if (hooks & (1u << slot))
            hookLists_[slot].push_back(index);
    auto [kind, added] = byType_.try_emplace(&c.type());
    kind->second.push_back(index);
    // A new exact type may belong to base types whose cached lists were built without it, so all
    // those lists are dropped and rebuilt on demand.
    if (added)
        kindsOf_.clear();
    GameObject& o = *c.gameObject_;
    if (!o.isAsset() && o.activeInHierarchy())
        awakeAndEnable(c);
}

void World::awakeAndEnable(Component& c) {
    if (c.destroyPending_ || !c.gameObject_->activeInHierarchy())
        return;
    if (!c.awoken_) {
        // Set before the call, so activation changes made inside awake() do not run it again.
        // enable then checks the state afresh, since awake() may have disabled or destroyed the
        // component.
        c.awoken_ = true;
        c.awake();
    }
    enable(c);
}

// Notifies once per enabled period and queues start at most once in the component's life. onEnable
// may disable the component again; it is queued all the same, and runStarts skips it.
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
    // Comes before the early return, so the routines of a component that is not enabled are
    // stopped too. Deactivation and destruction ask for this; switching off a behaviour alone
    // passes false and leaves its routines running.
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
    // Callbacks may destroy components or change the list, so the walk uses a snapshot of Refs and
    // checks each before use.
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
    // A child moved to another parent by a callback is skipped, since this object's activation no
    // longer decides its state.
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

// Reaches enabled components even before their start has run, unlike the frame hooks. Those added
// by a callback are left out because the count is read first.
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

// Finds which registered exact types are the given type, caches that, and merges their index
// lists. Entries may point at null slots, so callers must check. A type without instances gives an
// empty list.
std::vector<std::uint32_t> World::indicesOf(const TypeInfo& type) const {
    auto [kinds, fresh] = kindsOf_.try_emplace(&type);
    if (fresh)
        for (auto& [exact, indices] : byType_)
            if (exact->isA(type))
                kinds->second.push_back(exact);
    if (kinds->second.size() == 1)
        return byType_.find(kinds->second.front())->second;
    std::vector<std::uint32_t> merged;
    for (const TypeInfo* exact : kinds->second) {
        const auto& some = byType_.find(exact)->second;
        // The merge keeps creation order: {1, 4} and {2, 3} become {1, 2, 3, 4}. The middle is
        // kept as an offset because the insert may reallocate and invalidate iterators.
        const auto middle = static_cast<std::ptrdiff_t>(merged.size());
        merged.insert(merged.end(), some.begin(), some.end());
        std::inplace_merge(merged.begin(), merged.begin() + middle, merged.end());
    }
    return merged;
}

std::vector<Component*> World::findComponents(const TypeInfo& type, bool includeInactive) const {
    std::vector<Component*> out;
    for (std::uint32_t i : indicesOf(type)) {
        Component* c = components_[i];
        if (!c || c->destroyPending_)
            continue;
        const GameObject& o = *c->gameObject_;
        if (o.isAsset() || (!includeInactive && !o.activeInHierarchy()))
            continue;
        out.push_back(c);
    }
    return out;
}

// Component indices follow the order of adding, which is not the order wanted here. If object 0
// gets component 0, object 1 gets component 1 and object 0 then gets component 2, the result is 0,
// 2, 1. Components already marked for destruction are left out.
std::vector<Component*> World::allComponents(const TypeInfo& type) const {
    struct Found {
        std::size_t object, place;
        Component* component;
    };
    std::vector<Found> found;
    for (std::uint32_t i : indicesOf(type)) {
        Component* c = components_[i];
        if (!c || c->destroyPending_)
            continue;
        const auto& list = c->gameObject_->components_;
        const auto at =
            std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
        found.push_back(
            {c->gameObject_->worldIndex_, static_cast<std::size_t>(at - list.begin()), c});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.object != b.object ? a.object < b.object : a.place < b.place;
    });
    std::vector<Component*> out;
    out.reserve(found.size());
    for (const Found& f : found)
        out.push_back(f.component);
    return out;
}

// ---- destruction -------------------------------------------------------------

void World::destroy(GameObject& object, float delay) {
    // A delayed request marks nothing, so the object stays active and can be found until it falls
    // due.
    if (delay > 0.0f) {
        delayed_.push_back({Ref<GameObject>(&object), {}, time_.time + delay});
        return;
    }
    if (object.destroyPending_)
        return;
    // The whole subtree is marked at once, so searches and hooks pass over it from now on, but
    // only the top is queued because destroyTreeNow collects the descendants itself.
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

// Compares against this frame's game time: a request made at 2.0 with delay 0.5 is carried out in
// the first frame whose time reaches 2.5. Targets already gone by then are dropped through their
// empty Refs.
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
        // Each round takes the queues as they stand, and requests made by its callbacks go to the
        // next. After 64 rounds the rest stays queued for a later flush, so objects that keep
        // creating and destroying others cannot hang the frame.
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        // A component whose object is also marked is left to the teardown of that object.
        for (auto& ref : comps)
            if (Component* c = ref.get(); c && !c->gameObject_->destroyPending_)
                destroyComponentNow(*c);
        auto objs = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& ref : objs)
            if (GameObject* o = ref.get())
                destroyTreeNow(*o);
    }
    if (dirty_ && looping_ == 0 && worthCompacting())
        compact();
}

// Leaving the gaps for a while is cheaper than closing them after every destruction: every
// loop skips them, and they are closed once they are a good share of the lists.
bool World::worthCompacting() const {
    const std::size_t deadObjects = objects_.size() - liveObjects_;
    // With 1000 slots, more than 256 + 250 = 506 must be empty before the lists are closed up. The
    // constant part keeps small worlds from compacting often.
    return deadComponents_ > 256 + components_.size() / 4 ||
           deadObjects > 256 + objects_.size() / 4;
}

// The component must still be whole and registered while onDisable and onDestroy run, so its slot
// is emptied afterwards. onDestroy is called only if awake was.
void World::destroyComponentNow(Component& c) {
    disable(c, true);
    if (c.awoken_)
        c.onDestroy();
    invokes_.cancel(c);
    components_[c.worldIndex_] = nullptr;
    ++deadComponents_;
    auto& list = c.gameObject_->components_;
    // Looked up after the callbacks, which may have changed the list. Erasing the entry ends the
    // component's life, so c must not be used past this point.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end())
        list.erase(it);
    dirty_ = true;
    staleHooks_ += 3;
}

// Works in passes over the whole tree: every component is disabled before the first onDestroy, and
// every onDestroy has run before the first object is freed. Callbacks can therefore still reach
// the other members of the tree.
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
            // Read by position because onDestroy may add components to the object while this loop
            // runs.
            Component& c = *o->components_[i];
            if (c.awoken_)
                c.onDestroy();
            invokes_.cancel(c);
            // Stops routines a second time, as onDestroy may have started new ones after the
            // disabling pass.
            routines_.stopAll(c);
        }
    root.transform_.unlinkFromParent();
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            components_[c->worldIndex_] = nullptr;
            ++deadComponents_;
            staleHooks_ += 3;
        }
        o->transform_.children_.clear();
        // Leaves the indexes while the name, tag and worldIndex_ are still there to search by.
        unlist(byName_, o->name_, *o);
        if (o->tag_ != kUntagged)
            unlist(byTag_, o->tag_, *o);
        o->world_ = nullptr;
        std::size_t index = o->worldIndex_;
        // The slot is emptied and not erased, so the worldIndex_ of every other object stays
        // right.
        objects_[index].reset();
        --liveObjects_;
    }
    dirty_ = true;
}

// Clears the bit of this instance at once and records the lack for its class. componentAdded then
// keeps later instances off the list, and the first report for a class has pruneHookLists remove
// the existing ones. The slot check covers a component that is not registered in this world.
void World::hookMissing(const Component& c, std::uint8_t hook) {
    if (c.worldIndex_ < components_.size() && components_[c.worldIndex_] == &c)
        hooks_[c.worldIndex_] &= static_cast<std::uint8_t>(~hook);
    // An override never calls these, so no instance of the class has the hook.
    std::uint8_t& missing = missingByClass_[&typeid(c)];
    if (!(missing & hook))
        classMarked_ = true;
    missing |= hook;
    ++staleHooks_;
}

// Closes the gaps and renumbers all that refers to them. Slots {A, null, B} become {A, B} with
// moved {0, gone, 1}, and a list {0, 1, 2} becomes {0, 1}. The relative order is kept, so the
// lists stay in creation order. It must not run during a hook pass.
void World::compact() {
    constexpr auto kGone = static_cast<std::uint32_t>(-1);
    std::vector<std::uint32_t> moved(components_.size(), kGone);
    std::uint32_t kept = 0;
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]) {
            // kept never exceeds i, so packing in place overwrites no slot that is still to be
            // read.
            components_[kept] = c;
            hooks_[kept] = hooks_[i];
            moved[i] = kept;
            c->worldIndex_ = kept++;
        }
    components_.resize(kept);
    hooks_.resize(kept);
    auto renumber = [&](std::vector<std::uint32_t>& list) {
        std::size_t out = 0;
        for (std::uint32_t i : list)
            if (moved[i] != kGone)
                list[out++] = moved[i];
        list.resize(out);
    };
    for (auto& list : hookLists_)
        renumber(list);
    for (auto& [type, list] : byType_)
        renumber(list);
    deadComponents_ = 0;
    std::erase_if(objects_, [](auto& p) { return !p; });
    // Objects keep their relative order too, so the name and tag lists, which hold pointers sorted
    // by worldIndex_, need no change.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        objects_[i]->worldIndex_ = i;
    dirty_ = false;
}

void World::destroyEverything() {
    // Only roots are asked for, as destroy marks their descendants. It queues without touching
    // objects_, so the walk is not disturbed.
    for (auto& o : objects_)
        if (o && !o->transform_.parent())
            destroy(*o);
    flushDestroyed();
    // Compacts whatever the share of gaps, since the usual threshold may have left them open.
    if (dirty_)
        compact();
    pendingStart_.clear();
    delayed_.clear();
}

// ---- subsystems --------------------------------------------------------------

void World::addSubsystem(Subsystem& subsystem) {
    // Adding the same subsystem twice has no effect. The lookups are cleared because a kind
    // recorded as not found may be present now.
    if (std::find(subsystems_.begin(), subsystems_.end(), &subsystem) == subsystems_.end())
        subsystems_.push_back(&subsystem);
    lookups_.clear();
}

void World::removeSubsystem(Subsystem& subsystem) {
    std::erase(subsystems_, &subsystem);
    // A kept pointer to the removed subsystem would otherwise still be returned by findSubsystem.
    lookups_.clear();
}

// Slot numbers are shared by all worlds, while each world keeps its own lookups_ under them. The
// counter is atomic, so kinds first asked for on different threads still get different numbers.
std::size_t World::nextSubsystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

} // namespace kv
