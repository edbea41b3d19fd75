#pragma once

#include "platform/core/Arg.h"
#include "platform/core/Message.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

#include <string>
#include <string_view>

namespace kv {

class GameObject;
class Transform;
class Collider;
struct Collision;
class RenderTexture;

// Base of everything attached to a game object.
//
// Lifecycle contract (driven by World):
//  - awake: once, when the component's object is first active in the hierarchy
//    (at once when added to an active object, or when created from a template).
//  - onEnable / onDisable: each time the component becomes active-and-enabled or
//    stops being so (object or parent activation, Behaviour::setEnabled, destroy).
//  - start: once, before the first update, in the frame's start stage; a component
//    added during a frame starts in the next frame's start stage.
//  - update / lateUpdate every frame, fixedUpdate every fixed step, while started
//    and active-and-enabled and not waiting for destruction.
//  - onDestroy: at the end of the frame in which destruction was asked (after
//    onDisable), for components that were awake. The memory goes right after, and
//    weak references read as empty from then on.
// The hooks are public so engine subsystems (physics, rendering) can call them;
// game code only overrides them.
class Component : public Object {
public:
    static const TypeInfo& staticType();
    virtual const TypeInfo& type() const { return staticType(); }

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool compareTag(std::string_view tag) const;
    virtual bool isActiveAndEnabled() const;

    template <class T> T* getComponent() const;

    // Sends a message by name to every component of this object.
    void sendMessage(std::string_view name, const Arg& arg = {}) const;
    // A declared message, with what it carries.
    template <class A>
    void sendMessage(const Message<A>& message, const std::type_identity_t<A>& arg) const {
        sendMessage(message.name, Arg(arg));
    }
    void sendMessage(const Message<void>& message) const { sendMessage(message.name); }
    // Calls one of this component's named operations now; false when it has none
    // by that name or the argument does not fit.
    bool call(std::string_view operation, const Arg& arg = {});

    // Named calls in game time (scaled): first after `delay` seconds, then every
    // `repeatRate` seconds when it is above 0. They go on while the component is
    // disabled and end with it.
    void invoke(std::string operation, float delay);
    void invokeRepeating(std::string operation, float delay, float repeatRate);
    void cancelInvoke();
    void cancelInvoke(std::string_view operation);
    bool isInvoking() const;
    bool isInvoking(std::string_view operation) const;
    // The same, naming the member (`invoke(&Level9Manager::LevelComplete, 5)`): a misspelt
    // member does not compile, and the call goes by the name the member is registered under
    // (one error per class when it is none of its operations).
    template <class B, class R> void invoke(R (B::*member)(), float delay) {
        if (const std::string* name = operationNamed(memberKey(member)))
            invoke(*name, delay);
    }
    template <class B, class R>
    void invokeRepeating(R (B::*member)(), float delay, float repeatRate) {
        if (const std::string* name = operationNamed(memberKey(member)))
            invokeRepeating(*name, delay, repeatRate);
    }
    template <class B, class R> void cancelInvoke(R (B::*member)()) {
        if (const std::string* name = operationNamed(memberKey(member)))
            cancelInvoke(*name);
    }
    template <class B, class R> bool isInvoking(R (B::*member)()) const {
        const std::string* name = operationNamed(memberKey(member));
        return name && isInvoking(*name);
    }

    // Engine calls. The frame's own hooks (update, fixedUpdate, lateUpdate) of this base tell
    // the world that the class has none, so the frame loop skips the component from then on:
    // an override never calls them.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update();
    virtual void fixedUpdate();
    virtual void lateUpdate();
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationFocus(bool focused) { (void)focused; }
    virtual void onApplicationPause(bool paused) { (void)paused; }
    virtual void onCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    virtual void onTriggerExit(Collider& other) { (void)other; }
    // Interface drawing after the canvases (screen-space overlays drawn in code).
    virtual void onGUI() {}
    // Camera image hook: read `source`, write `destination`.
    virtual void onRenderImage(RenderTexture& source, RenderTexture& destination) {
        (void)source;
        (void)destination;
    }

    bool isAwake() const { return awoken_; }
    bool isStarted() const { return started_; }

private:
    friend class World;
    friend class GameObject;
    // The registered name of the member `key`; logs once per class when it has none.
    const std::string* operationNamed(const std::string& key) const;

    GameObject* gameObject_ = nullptr;
    std::size_t worldIndex_ = 0;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;
    bool startQueued_ = false;
};

} // namespace kv

// GameObject completes the component templates declared above.
#include "platform/core/GameObject.h"
