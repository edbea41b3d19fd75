#pragma once

#include "platform/core/Ref.h"

namespace kv {

class GameObject;

// Field value naming a template (a stored asset object that copies are made from).
// Scene files name it by template name; the scene layer creates the copies.
class Template {
public:
    Template() = default;
    explicit Template(GameObject* root) : root_(root) {}

    GameObject* get() const { return root_.get(); }
    explicit operator bool() const { return root_.get() != nullptr; }
    const Ref<GameObject>& ref() const { return root_; }
    friend bool operator==(const Template& a, const Template& b) { return a.root_ == b.root_; }

private:
    Ref<GameObject> root_;
};

} // namespace kv
