#pragma once

#include "platform/core/Clock.h"
#include "platform/core/InvokeScheduler.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Subsystem.h"
#include "platform/core/TimeState.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace kv {

class Behaviour;
class Component;
class GameObject;
class TypeInfo;

// Owns every game object and drives the frame. One world is current at a time
// (the one created last and not yet destroyed); game code reaches it through the
// static facades (Time, GameObject::create, ...).
//
// Frame order:
//   input (subsystems' beginFrame)
//   -> fixed steps: fixedUpdate of every component, subsystems' fixedStep
//      (physics and its contact/trigger events), routines waiting for a fixed step
//   -> start of components enabled since the last start stage
//   -> update -> due named calls, then routines -> lateUpdate
//   -> end of frame: due delayed destructions, destructions, subsystems' endFrame
//      (store commit, scene change), destructions they asked for
//   -> render (subsystems' render)
class World {
public:
    explicit World(std::unique_ptr<Clock> clock = nullptr); // default: simulated, 60 fps
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();

    void frame();
    void runFrames(int count);
    // Frames until at least `realSeconds` of real (unscaled) time have passed.
    void runSeconds(double realSeconds);
    void setClock(std::unique_ptr<Clock> clock);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    InvokeScheduler& invokes() { return invokes_; }
    RoutineScheduler& routines() { return routines_; }

    GameObject* createObject(std::string name);
    GameObject* createAsset(std::string name);
    // Destruction takes effect at the end of the frame (or after `delay` game seconds).
    void destroy(GameObject& object, float delay = 0.0f);
    void destroy(Component& component, float delay = 0.0f);
    // Carries out the destructions asked for so far, now.
    void flushDestroyed();

    // Alive objects (scene objects and assets) in creation order.
    std::vector<GameObject*> objects() const;
    // Alive components of objects in loaded scenes, in creation order.
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    std::vector<Component*> findComponents(const class TypeInfo& type, bool includeInactive) const;
    // Every alive component of the kind, active or not, in scenes or in assets: by object in
    // creation order, then in the object's own order.
    std::vector<Component*> allComponents(const TypeInfo& type) const;
    std::size_t objectCount() const { return liveObjects_; }
    // Alive objects (scene objects and assets) of that name or tag, in creation order. The
    // untagged are not kept apart: objectsTagged("Untagged") is every alive object so tagged,
    // found by a walk.
    std::vector<GameObject*> objectsNamed(std::string_view name) const;
    std::vector<GameObject*> objectsTagged(std::string_view tag) const;

    // Scene ids (see GameObject.h): new objects join the active scene.
    int activeScene() const { return activeScene_; }
    void setActiveScene(int scene) { activeScene_ = scene; }
    int newSceneId() { return ++lastScene_; }
    // Restarts the scene clock (time since scene load).
    void markSceneLoaded() { time_.sceneLoadTime = time_.time; }

    // Not owned: the caller keeps it alive until removed or the world is gone.
    void addSubsystem(Subsystem& subsystem);
    void removeSubsystem(Subsystem& subsystem);
    // Owned: destroyed after every object, so components may use it in onDestroy.
    template <class S> S& emplaceSubsystem(std::unique_ptr<S> subsystem) {
        S& ref = *subsystem;
        addSubsystem(ref);
        owned_.push_back(std::move(subsystem));
        return ref;
    }
    // Looked up by a cast search once per kind; later lookups read the pointer kept then
    // (until a subsystem is added or removed).
    template <class S> S* findSubsystem() const {
        const std::size_t slot = subsystemSlot<S>();
        if (slot < lookups_.size() && lookups_[slot].known)
            return static_cast<S*>(lookups_[slot].found);
        S* found = nullptr;
        for (Subsystem* s : subsystems_)
            if ((found = dynamic_cast<S*>(s)))
                break;
        if (slot >= lookups_.size())
            lookups_.resize(slot + 1);
        lookups_[slot] = {true, found};
        return found;
    }

    void setApplicationFocus(bool focused);
    void setApplicationPause(bool paused);

    // Engine-internal notifications from GameObject, Behaviour and Transform.
    void componentAdded(Component& component);
    void hierarchyActivationChanged(GameObject& object, bool wasActiveInHierarchy);
    void objectRenamed(GameObject& object, const std::string& oldName);
    void objectRetagged(GameObject& object, const std::string& oldTag);

    // The frame loop's hooks; a component whose class lacks one is not called for it again.
    static constexpr std::uint8_t kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4;
    void hookMissing(const Component& c, std::uint8_t hook);
    void behaviourEnabledChanged(Behaviour& behaviour);

private:
    friend class GameObject;
    struct Lookup {
        bool known = false;
        Subsystem* found = nullptr;
    };
    // A small number per subsystem kind that findSubsystem asks for.
    static std::size_t nextSubsystemSlot();
    template <class S> static std::size_t subsystemSlot() {
        static const std::size_t slot = nextSubsystemSlot();
        return slot;
    }

    GameObject* adopt(std::unique_ptr<GameObject> object);
    void propagateActivation(GameObject& object, bool active, bool root);
    void awakeAndEnable(Component& c);
    void enable(Component& c);
    void disable(Component& c, bool stopRoutines);
    void runStarts();
    void destroyComponentNow(Component& c);
    void destroyTreeNow(GameObject& root);
    void processDelayedDestroys();
    void compact();
    void destroyEverything();
    // Calls `hook` of every started, enabled component that has it, in creation order.
    template <class F> void runHook(int slot, F&& call);
    void pruneHookLists();
    bool worthCompacting() const;
    // Indices into components_ of the kind's exact types, in creation order.
    std::vector<std::uint32_t> indicesOf(const TypeInfo& type) const;

    std::unique_ptr<Clock> clock_;
    TimeState time_;
    InvokeScheduler invokes_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<GameObject>> objects_; // nulls are compacted once there are many
    std::vector<Component*> components_;               // same
    std::vector<std::uint8_t> hooks_;                  // beside components_: hooks it has
    // Per frame hook (update, fixed, late): indices into components_ of those that may have it,
    // in creation order, so the frame loop does not walk every component three times.
    std::vector<std::uint32_t> hookLists_[3];
    // Hooks a C++ class was found to lack: its later instances never join those lists. Keyed
    // by the address of its type_info: a class seen under two addresses is only found lacking
    // once per address, which costs a call and nothing else.
    std::unordered_map<const std::type_info*, std::uint8_t> missingByClass_;
    std::size_t staleHooks_ = 0; // entries of those lists that need no visit any more
    bool classMarked_ = false;
    // Indices into components_ per exact type, in creation order, for the searches; and the
    // exact types that are a given type, found once per new exact type.
    std::unordered_map<const TypeInfo*, std::vector<std::uint32_t>> byType_;
    mutable std::unordered_map<const TypeInfo*, std::vector<const TypeInfo*>> kindsOf_;
    std::size_t deadComponents_ = 0;
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using ObjectIndex =
        std::unordered_map<std::string, std::vector<GameObject*>, TextHash, std::equal_to<>>;
    ObjectIndex byName_, byTag_; // each list in creation order (by worldIndex_)
    static void list(ObjectIndex& index, const std::string& key, GameObject& object);
    static void unlist(ObjectIndex& index, const std::string& key, GameObject& object);
    int looping_ = 0; // inside the frame's component loops: indices must not move
    std::size_t liveObjects_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    struct Delayed {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };
    std::vector<Delayed> delayed_;
    std::vector<Subsystem*> subsystems_;
    std::vector<std::unique_ptr<Subsystem>> owned_;
    mutable std::vector<Lookup> lookups_; // by subsystemSlot
    bool dirty_ = false;
    int activeScene_ = 1;
    int lastScene_ = 1;
    World* previous_ = nullptr;
};

} // namespace kv

#include "platform/core/Component.h"

template <class T> std::vector<T*> kv::World::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : findComponents(T::staticType(), includeInactive))
        out.push_back(static_cast<T*>(c));
    return out;
}
