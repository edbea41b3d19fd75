/*
 * Looks up templates by name and puts copies of them into the world. find() asks the current scene
 * loader's library first and then scans the world for a parentless asset object. The instantiate()
 * overloads end in place(), which copies, positions and finally activates.
 */
#include "platform/scene/Templates.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TemplateCopier.h"

namespace kv {

GameObject* Templates::find(std::string_view name) {
    if (SceneLoader* l = SceneLoader::current())
        if (GameObject* t = l->templates().find(name))
            return t;
    if (World* w = World::current())
        for (GameObject* o : w->objects())
            if (o->isAsset() && !o->transform().parent() && o->name() == name)
                return o;
    return nullptr;
}

namespace {
GameObject* place(const GameObject& original, Transform* parent, const Vector3* position,
                  const Quaternion* rotation) {
    GameObject* copy = TemplateCopier::copy(original, false);
    Transform& t = copy->transform();
    // The parent comes first, so the world position and rotation below are applied under the final
    // parent.
    if (parent)
        t.setParent(parent, false);
    if (position)
        t.setPosition(*position);
    if (rotation)
        t.setRotation(*rotation);
    // Last, because the copy arrives inactive and this is what wakes it: its components then see
    // the final placement. A copy of an inactive original stays inactive.
    copy->setActive(original.activeSelf());
    return copy;
}
} // namespace

GameObject* Templates::instantiate(const GameObject& original, Vector3 position,
                                   Quaternion rotation, Transform* parent) {
    return place(original, parent, &position, &rotation);
}

GameObject* Templates::instantiate(const GameObject& original, Transform* parent) {
    return place(original, parent, nullptr, nullptr);
}

GameObject* Templates::instantiate(const Template& original, Vector3 position, Quaternion rotation,
                                   Transform* parent) {
    if (!original) {
        Log::error("Templates: cannot create a copy of an empty template");
        return nullptr;
    }
    return instantiate(*original.get(), position, rotation, parent);
}

} // namespace kv
