#pragma once

#include "platform/core/ArgCast.h"
#include "platform/core/FieldTypeOf.h"
#include "platform/core/Log.h"
#include "platform/core/Message.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Watched.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace kv {

// Fills a TypeInfo in the few lines next to a class (see KV_REGISTER):
//
//   KV_REGISTER(Launcher) {
//       KV_FIELD(fireRate);                                // kind follows the member type
//       t.field("rate", &Launcher::rate_);                 // under another name
//       t.enumField("mode", &Launcher::mode, {"Single", "Burst"});
//       t.templateField("bulletPrefab", &Launcher::bulletPrefab); // Ref<GameObject> of a template
//       KV_OP(Fire);                                       // no argument or one
//   }
//
// Field member types: int, float, bool, std::string, Vector2/3/4, Color, Rect, enums (with
// kv::EnumNames or enumField), Ref<GameObject>, Ref<SomeComponent>, Template,
// std::shared_ptr<Asset> (the asset class has `static constexpr const char* kAssetKind`),
// PersistentCall, std::vector of any of these, and structs with a static
// describe(kv::RecordBuilder<Self>&). Fields are how scene files set values and how
// copies from templates get them.
template <class C> class TypeBuilder {
public:
    using Class = C;

    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    static TypeInfo& build(const char* name, const TypeInfo* base,
                           void (*describe)(TypeBuilder<C>&)) {
        TypeInfo::Factory factory;
        if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
            factory = [] { return std::unique_ptr<Component>(new C()); };
        // Lives for the whole run: the registry and every instance point at it.
        auto* info = new TypeInfo(name, base, std::move(factory), cppName());
        TypeBuilder<C> builder(*info);
        describe(builder);
        return *info;
    }

    template <class R> TypeBuilder& op(std::string name, R (C::*fn)()) {
        info_.addOperation(std::move(name), {[fn](Component& c, const Arg&) {
                                                 (static_cast<C&>(c).*fn)();
                                                 return true;
                                             },
                                             "", memberKey(fn)});
        return *this;
    }

    template <class R, class A> TypeBuilder& op(std::string name, R (C::*fn)(A)) {
        using P = std::remove_cvref_t<A>;
        info_.addOperation(std::move(name), {[fn](Component& c, const Arg& a) {
                                                 auto v = argCast<P>(a);
                                                 if (!v)
                                                     return false;
                                                 (static_cast<C&>(c).*fn)(*v);
                                                 return true;
                                             },
                                             parameterName<P>(), memberKey(fn)});
        return *this;
    }

    // The receiver of a declared message: the member must take what the message carries.
    template <class M, class R, class A>
    TypeBuilder& receive(const Message<M>& message, R (C::*fn)(A)) {
        static_assert(std::is_same_v<std::remove_cvref_t<A>, M>,
                      "the receiver takes another argument than the message carries");
        return op<R, A>(message.name, fn);
    }
    template <class R> TypeBuilder& receive(const Message<void>& message, R (C::*fn)()) {
        return op<R>(message.name, fn);
    }

    // `description`: what the field means, one line with its units ("(unit: s)").
    template <class M, class D>
    TypeBuilder& field(std::string name, M D::*member, std::string description = {}) {
        FieldInfo f = detail::makeField<Component, C>(std::move(name), member, fieldTypeOf<M>());
        f.description = std::move(description);
        info_.addField(std::move(f));
        return *this;
    }
    // A Watched field reached by name counts as written.
    template <class T, class O, class D>
    TypeBuilder& field(std::string name, Watched<T, O> D::*member) {
        static_assert(std::is_base_of_v<D, C>);
        info_.addField(
            {std::move(name), &fieldTypeOf<T>(), [member](void* p) -> void* {
                 return &(static_cast<C*>(static_cast<Component*>(p))->*member).written();
             }});
        return *this;
    }
    template <class E, class D>
    TypeBuilder& enumField(std::string name, E D::*member, std::initializer_list<const char*> names,
                           std::string description = {}) {
        FieldInfo f = detail::makeField<Component, C>(std::move(name), member,
                                                      detail::namedEnumType<E>(names));
        f.description = std::move(description);
        info_.addField(std::move(f));
        return *this;
    }
    template <class D>
    TypeBuilder& templateField(std::string name, Ref<GameObject> D::*member,
                               std::string description = {}) {
        static const FieldType type = detail::templateRefType();
        FieldInfo f = detail::makeField<Component, C>(std::move(name), member, type);
        f.description = std::move(description);
        info_.addField(std::move(f));
        return *this;
    }

    // What the class is, in one line (`--list-components --fields` prints it).
    TypeBuilder& about(std::string description) {
        info_.setDescription(std::move(description));
        return *this;
    }
    // Components that must sit on the same object; the content check names a missing one.
    template <class... R> TypeBuilder& require() {
        (info_.addRequirement(R::staticType()), ...);
        return *this;
    }

    TypeInfo& info() { return info_; }

private:
    static std::string cppName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(C).name(), nullptr, nullptr, &status), std::free);
        return status == 0 ? demangled.get() : typeid(C).name();
    }

    template <class P> static std::string parameterName() {
        if constexpr (std::is_same_v<P, bool>)
            return "bool";
        else if constexpr (std::is_integral_v<P>)
            return "int";
        else if constexpr (std::is_floating_point_v<P>)
            return "float";
        else if constexpr (std::is_same_v<P, std::string>)
            return "string";
        else if constexpr (std::is_pointer_v<P>)
            return "object";
        else
            return "value";
    }

    TypeInfo& info_;
};

} // namespace kv

// In the class body: declares the class's runtime type.
#define KV_COMPONENT(Class, Base)                                                                  \
public:                                                                                            \
    using Super = Base;                                                                            \
    static constexpr const char* kvClassName = #Class;                                             \
    static const ::kv::TypeInfo& staticType();                                                     \
    const ::kv::TypeInfo& type() const override {                                                  \
        return staticType();                                                                       \
    }                                                                                              \
                                                                                                   \
private:

// In a KV_REGISTER body: a field or operation registered under its own member name,
// `KV_FIELD(fireRate);` for `t.field("fireRate", &Launcher::fireRate);`.
// A description may follow: `KV_FIELD(moveSpeed, "walking speed (unit: m/s)");`.
#define KV_FIELD(member, ...)                                                                      \
    t.field(#member,                                                                               \
            &std::remove_reference_t<decltype(t)>::Class::member __VA_OPT__(, ) __VA_ARGS__)
#define KV_OP(member) t.op(#member, &std::remove_reference_t<decltype(t)>::Class::member)

// In the class's source file, inside its namespace, followed by a body that
// describes operations (and fields) through `t`.
#define KV_REGISTER(Class)                                                                         \
    static void kvDescribe_##Class(::kv::TypeBuilder<Class>& t);                                   \
    const ::kv::TypeInfo& Class::staticType() {                                                    \
        static const ::kv::TypeInfo& info = ::kv::TypeBuilder<Class>::build(                       \
            #Class, &Class::Super::staticType(), &kvDescribe_##Class);                             \
        return info;                                                                               \
    }                                                                                              \
    [[maybe_unused]] static const ::kv::TypeInfo& kvRegistered_##Class = Class::staticType();      \
    static void kvDescribe_##Class([[maybe_unused]] ::kv::TypeBuilder<Class>& t)
