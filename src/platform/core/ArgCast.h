#pragma once

#include "platform/core/Arg.h"

#include <optional>
#include <string>
#include <type_traits>

namespace kv {

class GameObject;
class Component;

namespace detail {
// Resolves object/component arguments; defined where GameObject is complete.
GameObject* argObject(const Arg& a);
Component* argComponent(const Arg& a, const class TypeInfo& want);
} // namespace detail

// Converts an argument to the parameter type of an operation. Scene bindings and
// messages pass loosely typed values: numbers convert to each other, an object
// stands for its component of the wanted kind and a component for its object.
template <class T> std::optional<T> argCast(const Arg& a) {
    using D = std::remove_cvref_t<T>;
    if (const D* exact = std::any_cast<D>(&a))
        return *exact;
    if constexpr (std::is_arithmetic_v<D>) {
        if (auto* i = std::any_cast<int>(&a))
            return static_cast<D>(*i);
        if (auto* f = std::any_cast<float>(&a))
            return static_cast<D>(*f);
        if (auto* d = std::any_cast<double>(&a))
            return static_cast<D>(*d);
        if (auto* b = std::any_cast<bool>(&a))
            return static_cast<D>(*b);
        return std::nullopt;
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* c = std::any_cast<const char*>(&a))
            return std::string(*c);
        return std::nullopt;
    } else if constexpr (std::is_same_v<D, GameObject*>) {
        if (!a.has_value())
            return static_cast<GameObject*>(nullptr);
        if (GameObject* o = detail::argObject(a))
            return o;
        return std::nullopt;
    } else if constexpr (std::is_pointer_v<D> &&
                         std::is_base_of_v<Component, std::remove_pointer_t<D>>) {
        if (!a.has_value())
            return static_cast<D>(nullptr);
        using C = std::remove_pointer_t<D>;
        if (Component* c = detail::argComponent(a, C::staticType()))
            return static_cast<D>(c);
        return std::nullopt;
    } else {
        return std::nullopt;
    }
}

} // namespace kv
