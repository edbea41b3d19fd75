/*
 * Looks up reference targets by id or by object path, giving null when nothing matches.
 */
#include "platform/scene/ReferenceScope.h"

#include "platform/core/GameObject.h"

namespace kv {

Object* ReferenceScope::findId(std::string_view id) const {
    auto it = ids.find(id);
    return it == ids.end() ? nullptr : it->second;
}

GameObject* ReferenceScope::findPath(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* root : roots) {
        if (root->name() != first)
            continue;
        if (slash == std::string_view::npos)
            return root;
        // A failed child path doesn't end the search, since a later root may share the name:
        // "A/B/C" asks each root "A" in turn for "B/C".
        if (Transform* t = root->transform().find(path.substr(slash + 1)))
            return &t->gameObject();
    }
    return nullptr;
}

} // namespace kv
