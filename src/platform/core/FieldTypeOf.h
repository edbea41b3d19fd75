/*
 * Builds, from a C++ type alone, the table of plain functions through which untyped code copies,
 * reads and sets a value of that type. fieldTypeOf has makeFieldType choose a branch at compile
 * time and keeps the result; lists and records call it again for their elements and members, so
 * nested values are described to any depth. RecordBuilder joins such a description to a member
 * pointer through makeField. Fields whose meaning the C++ type cannot tell, such as template
 * references or enums with names given by hand, get a separate FieldType.
 */
#pragma once

#include "platform/core/Assets.h"
#include "platform/core/FieldType.h"
#include "platform/core/GameObject.h"
#include "platform/core/PersistentCall.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace kv {

// Member names of an enum used in fields without explicit names, values 0, 1, 2, ...:
//   template <> struct kv::EnumNames<VisionMode> {
//       static constexpr const char* names[] = {"Normal", "Thermal"};
//   };
template <class E> struct EnumNames;

// Declared early because the Record concept and makeFieldType name them before their definitions,
// which in turn need makeFieldType.
template <class R> class RecordBuilder;
template <class T> const FieldType& fieldTypeOf();

namespace detail {
// These traits unwrap Ref, vector and shared_ptr. A void result means "not this wrapper", which is
// what makeFieldType tests for.
template <class T> struct RefTarget { using type = void; };
template <class T> struct RefTarget<Ref<T>> { using type = T; };
template <class T> struct VectorElement { using type = void; };
template <class T> struct VectorElement<std::vector<T>> { using type = T; };
template <class T> struct SharedTarget { using type = void; };
template <class T> struct SharedTarget<std::shared_ptr<T>> { using type = T; };
// True for a struct whose static describe accepts a RecordBuilder of that same struct.
template <class T>
concept Record = requires(RecordBuilder<T>& r) {
    T::describe(r);
};
template <class E>
concept NamedEnum = requires {
    EnumNames<E>::names;
};

// The part common to all kinds. The lambda captures nothing, so it converts to a plain function
// pointer; T survives only inside it, and both pointers handed to it must really point at a T.
template <class T> FieldType valueType(FieldKind kind, std::string name) {
    FieldType f;
    f.kind = kind;
    f.name = std::move(name);
    f.copy = [](void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); };
    return f;
}

// Names and values are parallel lists: enumNames[i] belongs to enumValues[i]. Values pass through
// int in both directions, and setEnum stores the number without checking that it is in the list.
template <class E>
FieldType enumType(const std::vector<std::string>& names, const std::vector<int>& values) {
    FieldType f = valueType<E>(FieldKind::Enum, "enum");
    f.enumNames = names;
    f.enumValues = values;
    f.getEnum = [](const void* p) { return static_cast<int>(*static_cast<const E*>(p)); };
    f.setEnum = [](void* p, int v) { *static_cast<E*>(p) = static_cast<E>(v); };
    return f;
}

// The C++ type is Ref<GameObject>, for which fieldTypeOf gives the kind Object. Only a separate
// description can mark the field as holding a template.
inline FieldType templateRefType() {
    FieldType f = valueType<Ref<GameObject>>(FieldKind::Template, "template");
    f.getRef = [](const void* p) -> Object* {
        return static_cast<const Ref<GameObject>*>(p)->get();
    };
    f.setRef = [](void* p, Object* o) {
        *static_cast<Ref<GameObject>*>(p) = Ref<GameObject>(static_cast<GameObject*>(o));
    };
    return f;
}

// The basic types must match exactly: a double or an unsigned int fits no branch and stops at the
// last static_assert.
template <class T> FieldType makeFieldType() {
    if constexpr (std::is_same_v<T, int>)
        return valueType<T>(FieldKind::Int, "int");
    else if constexpr (std::is_same_v<T, float>)
        return valueType<T>(FieldKind::Float, "float");
    else if constexpr (std::is_same_v<T, bool>)
        return valueType<T>(FieldKind::Bool, "bool");
    else if constexpr (std::is_same_v<T, std::string>)
        return valueType<T>(FieldKind::Text, "text");
    else if constexpr (std::is_same_v<T, Vector2>)
        return valueType<T>(FieldKind::Vector2, "vector2");
    else if constexpr (std::is_same_v<T, Vector3>)
        return valueType<T>(FieldKind::Vector3, "vector3");
    else if constexpr (std::is_same_v<T, Vector4>)
        return valueType<T>(FieldKind::Vector4, "vector4");
    else if constexpr (std::is_same_v<T, Color>)
        return valueType<T>(FieldKind::Color, "colour");
    else if constexpr (std::is_same_v<T, Rect>)
        return valueType<T>(FieldKind::Rect, "rectangle");
    else if constexpr (std::is_same_v<T, PersistentCall>)
        return valueType<T>(FieldKind::Call, "call");
    else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "give the enum's member names: specialise kv::EnumNames or "
                                    "register the field with enumField");
        std::vector<std::string> names;
        std::vector<int> values;
        // Values come from the position in the list and not from the enum itself, so the names
        // must follow enumerators numbered from 0 without gaps.
        for (const char* n : EnumNames<T>::names) {
            values.push_back(static_cast<int>(names.size()));
            names.emplace_back(n);
        }
        return enumType<T>(names, values);
    } else if constexpr (std::is_same_v<T, Template>) {
        FieldType f = valueType<T>(FieldKind::Template, "template");
        f.getRef = [](const void* p) -> Object* { return static_cast<const Template*>(p)->get(); };
        f.setRef = [](void* p, Object* o) {
            *static_cast<Template*>(p) = Template(static_cast<GameObject*>(o));
        };
        return f;
    } else if constexpr (!std::is_void_v<typename RefTarget<T>::type>) {
        using Target = typename RefTarget<T>::type;
        // GameObject is not a Component, so the two kinds of reference are told apart here and the
        // assertion below has to admit both.
        constexpr bool isObject = std::is_same_v<Target, GameObject>;
        static_assert(isObject || std::is_base_of_v<Component, Target>,
                      "a reference field names a GameObject or a component class");
        FieldType f = valueType<T>(isObject ? FieldKind::Object : FieldKind::Component,
                                   isObject ? "object reference" : "component reference");
        // For an object reference `target` stays null, so a reader must look at the kind before
        // calling it.
        if constexpr (!isObject)
            f.target = []() -> const TypeInfo& { return Target::staticType(); };
        f.getRef = [](const void* p) -> Object* { return static_cast<const T*>(p)->get(); };
        // The cast down from Object is unchecked: the caller must have compared the object's type
        // with `target` first. A null object gives an empty reference.
        f.setRef = [](void* p, Object* o) { *static_cast<T*>(p) = T(static_cast<Target*>(o)); };
        return f;
    } else if constexpr (!std::is_void_v<typename SharedTarget<T>::type>) {
        using A = typename SharedTarget<T>::type;
        static_assert(
            requires { A::kAssetKind; },
            "an asset class names its kind: static constexpr const char* kAssetKind");
        FieldType f = valueType<T>(FieldKind::Asset, A::kAssetKind);
        f.assetKind = A::kAssetKind;
        // The result is stored before it is tested, so an unknown name empties the field as well
        // as returning false.
        f.setAsset = [](void* p, std::string_view name) {
            auto found = Assets::find<A>(name);
            *static_cast<T*>(p) = found;
            return found != nullptr;
        };
        f.assetName = [](const void* p) -> std::string {
            // The value does not carry its name, so every name of this kind is looked up until one
            // gives the same pointer. If two names share an asset, the first one listed is
            // returned.
            const T& value = *static_cast<const T*>(p);
            if (value)
                for (const std::string& n : Assets::names<A>())
                    if (Assets::find<A>(n) == value)
                        return n;
            return {};
        };
        return f;
    } else if constexpr (!std::is_void_v<typename VectorElement<T>::type>) {
        using E = typename VectorElement<T>::type;
        // std::vector<bool> packs its elements into bits, so `at` could not return the address of
        // one.
        static_assert(!std::is_same_v<E, bool>, "use std::vector<int> for a list of flags");
        // The element description is a static of fieldTypeOf, so keeping its address is fine.
        // Nesting shows in the name: std::vector<std::vector<int>> becomes "array of array of
        // int".
        const FieldType& element = fieldTypeOf<E>();
        FieldType f = valueType<T>(FieldKind::Array, "array of " + element.name);
        f.element = &element;
        f.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
        // A resize may move the elements, so pointers got from `at` before it must not be used
        // afterwards. `at` itself does not check the index.
        f.resize = [](void* p, std::size_t n) { static_cast<T*>(p)->resize(n); };
        f.at = [](void* p, std::size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
        return f;
    } else {
        static_assert(Record<T>, "unsupported field type: give the struct a static "
                                 "describe(kv::RecordBuilder<Self>&) to make it a record");
        FieldType f = valueType<T>(FieldKind::Record, "record");
        // Filled once, on first use, by running the struct's own describe. A record must not list
        // a field that leads back to its own type, even through a vector, because that would enter
        // this initialisation again before it has finished.
        static const RecordInfo info = [] {
            RecordInfo r;
            RecordBuilder<T> builder(r);
            T::describe(builder);
            return r;
        }();
        f.record = &info;
        return f;
    }
}

// Field of `Owner` (or of a base of it) at `member`; `Base` is what the owner pointer
// handed to FieldInfo::address points at.
template <class Base, class Owner, class Declaring, class M>
FieldInfo makeField(std::string name, M Declaring::*member, const FieldType& type) {
    // A pointer to an inherited member has the type of the base that declares it, so Declaring may
    // be a base of Owner.
    static_assert(std::is_base_of_v<Declaring, Owner>);
    // The void pointer must first become the type it was made from, Base; only then can the cast
    // to Owner adjust the address if Base is not at its start. For records both are the same type.
    // The description is kept by address and must outlive the FieldInfo.
    return {std::move(name), &type, [member](void* p) -> void* {
                return &(static_cast<Owner*>(static_cast<Base*>(p))->*member);
            }};
}

// Makes a new description at each call, so two fields of the same enum can be registered with
// different names.
template <class E> const FieldType& namedEnumType(std::initializer_list<const char*> names) {
    std::vector<std::string> n;
    std::vector<int> v;
    for (const char* name : names) {
        v.push_back(static_cast<int>(n.size()));
        n.emplace_back(name);
    }
    // Lives for the whole run, like the TypeInfo that points at it.
    return *new FieldType(enumType<E>(n, v));
}
} // namespace detail

// The description of C++ type T as a field value (one per type, for the whole run).
template <class T> const FieldType& fieldTypeOf() {
    // Built at the first call and never moved, which lets FieldInfo and array descriptions hold
    // its address.
    static const FieldType type = detail::makeFieldType<T>();
    return type;
}

// Fills a RecordInfo: `static void describe(kv::RecordBuilder<Wave>& r) { r.field("count",
// &Wave::count); }` in the struct makes it usable as a field value.
template <class R> class RecordBuilder {
public:
    explicit RecordBuilder(RecordInfo& info) : info_(info) {}

    template <class M, class D> RecordBuilder& field(std::string name, M D::*member) {
        info_.fields.push_back(detail::makeField<R, R>(std::move(name), member, fieldTypeOf<M>()));
        return *this;
    }
    template <class E, class D>
    RecordBuilder& enumField(std::string name, E D::*member,
                             std::initializer_list<const char*> names) {
        info_.fields.push_back(
            detail::makeField<R, R>(std::move(name), member, detail::namedEnumType<E>(names)));
        return *this;
    }
    // The static is shared by all template fields declared in the same struct, since their
    // description does not depend on the member.
    template <class D> RecordBuilder& templateField(std::string name, Ref<GameObject> D::*member) {
        static const FieldType type = detail::templateRefType();
        info_.fields.push_back(detail::makeField<R, R>(std::move(name), member, type));
        return *this;
    }

private:
    RecordInfo& info_;
};

} // namespace kv
