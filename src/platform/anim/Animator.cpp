/*
 * Stores named switches in a map whose transparent comparator finds a string_view without building
 * a string; only a first set creates a key.
 */
#include "platform/anim/Animator.h"

namespace kv {

KV_REGISTER(Animator) {}

void Animator::setBool(std::string_view name, bool value) {
    auto it = bools_.find(name);
    if (it == bools_.end())
        bools_.emplace(std::string(name), value);
    else
        it->second = value;
}

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

} // namespace kv
