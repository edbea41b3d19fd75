#pragma once

#include "platform/core/Arg.h"
#include "platform/core/Component.h"
#include "platform/core/HideFlags.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class World;

// Scene ids: objects created during play join the active scene; assets (templates
// and other stored objects) belong to no scene and get no lifecycle calls.
inline constexpr int kAssetScene = -1;
inline constexpr int kKeptScene = 0; // survives scene changes

class GameObject : public Object {
public:
    // Creates an object in the current world's active scene (or as an asset).
    static GameObject* create(std::string name = "GameObject");
    static GameObject* createAsset(std::string name);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    HideFlags hideFlags() const { return hideFlags_; }
    void setHideFlags(HideFlags flags) { hideFlags_ = flags; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    int scene() const { return scene_; }
    bool isAsset() const { return scene_ == kAssetScene; }
    // Moves this root object (and its children) to another scene id.
    void setScene(int scene);
    // Keeps the object's root through scene changes.
    void keepThroughSceneChanges();

    template <class T> T* addComponent() {
        return static_cast<T*>(addComponent(std::unique_ptr<Component>(new T())));
    }
    Component* addComponent(std::unique_ptr<Component> component);
    Component* addComponent(const TypeInfo& type);

    template <class T> T* getComponent() const {
        return static_cast<T*>(getComponent(T::staticType()));
    }
    Component* getComponent(const TypeInfo& type) const;
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->type().isA(T::staticType()))
                out.push_back(static_cast<T*>(c.get()));
        return out;
    }
    // Hierarchy order: this object first, then each child followed by its descendants.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(getComponentInChildren(T::staticType(), includeInactive));
    }
    Component* getComponentInChildren(const TypeInfo& type, bool includeInactive) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<Component*> found;
        collectInChildren(T::staticType(), includeInactive, found);
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found)
            out.push_back(static_cast<T*>(c));
        return out;
    }
    // This object first, then each parent up to the root.
    template <class T> T* getComponentInParent(bool includeInactive = false) const {
        return static_cast<T*>(getComponentInParent(T::staticType(), includeInactive));
    }
    Component* getComponentInParent(const TypeInfo& type, bool includeInactive) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the operation `name` on every component of this object that has one.
    // Nobody needs to receive it.
    void sendMessage(std::string_view name, const Arg& arg = {}) const;
    // A declared message, with what it carries.
    template <class A>
    void sendMessage(const Message<A>& message, const std::type_identity_t<A>& arg) const {
        sendMessage(message.name, Arg(arg));
    }
    void sendMessage(const Message<void>& message) const { sendMessage(message.name); }

private:
    friend class World;
    friend class Transform;
    GameObject(std::string name, int scene);
    void collectInChildren(const TypeInfo& type, bool includeInactive,
                           std::vector<Component*>& out) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    HideFlags hideFlags_ = HideFlags::None;
    bool activeSelf_ = true;
    int scene_;
    std::size_t worldIndex_ = 0;
    World* world_ = nullptr; // keeps the searches by name and tag up to date
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}

} // namespace kv
