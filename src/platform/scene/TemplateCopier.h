#pragma once

namespace kv {

class GameObject;

// Deep copy of an object tree: names, tags, layers, flags, local placement, components
// with their field values, and references inside the tree pointed at the copy.
class TemplateCopier {
public:
    // The copy's root comes back inactive (activeSelf false), so no component of the copy
    // has been called yet; the caller places it and then gives it its active flag, which
    // wakes the whole copy in hierarchy order. Assets are copied as assets.
    static GameObject* copy(const GameObject& original, bool asAsset);
};

} // namespace kv
