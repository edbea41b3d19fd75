/*
 * Turns the raw memory of a field into JSON, guided by its FieldType. The kind selects the cast,
 * arrays and records call write() again for their parts, and references go through the caller's
 * callback at every depth. FieldReader reads the scene form in the other direction, so a change of
 * shape here has to be matched there.
 */
#include "platform/scene/FieldJson.h"

#include "platform/core/GameObject.h"
#include "platform/core/PersistentCall.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace kv {

using nlohmann::json;

// `p` must point at a value of the very type `t` describes, because the casts do not check it.
json FieldJson::write(const void* p, const FieldType& t, const Reference& ref) {
    auto* v = const_cast<void*>(p);
    switch (t.kind) {
    case FieldKind::Int:
        return *static_cast<const int*>(p);
    case FieldKind::Float:
        return *static_cast<const float*>(p);
    case FieldKind::Bool:
        return *static_cast<const bool*>(p);
    case FieldKind::Text:
        return *static_cast<const std::string*>(p);
    case FieldKind::Vector2: {
        auto& x = *static_cast<const Vector2*>(p);
        // A braced list of numbers becomes a JSON array, here [x, y].
        return {x.x, x.y};
    }
    case FieldKind::Vector3: {
        auto& x = *static_cast<const Vector3*>(p);
        return {x.x, x.y, x.z};
    }
    case FieldKind::Vector4: {
        auto& x = *static_cast<const Vector4*>(p);
        return {x.x, x.y, x.z, x.w};
    }
    case FieldKind::Color: {
        auto& x = *static_cast<const Color*>(p);
        return {x.r, x.g, x.b, x.a};
    }
    case FieldKind::Rect: {
        auto& x = *static_cast<const Rect*>(p);
        return {x.x, x.y, x.width, x.height};
    }
    case FieldKind::Enum: {
        int e = t.getEnum(p);
        // Searches by value, since the members need not be numbered by position; a number without
        // a member is written as null.
        for (std::size_t i = 0; i < t.enumValues.size(); ++i)
            if (t.enumValues[i] == e)
                return t.enumNames[i];
        return nullptr;
    }
    case FieldKind::Object:
    case FieldKind::Component:
        return ref(t.getRef(p));
    case FieldKind::Template: {
        // Written by name and not through `ref`, because readReference() looks templates up by
        // name.
        auto* o = static_cast<GameObject*>(t.getRef(p));
        return o ? json(o->name()) : json();
    }
    case FieldKind::Asset: {
        std::string n = t.assetName(p);
        return n.empty() ? json() : json(n);
    }
    case FieldKind::Array: {
        json a = json::array();
        for (std::size_t i = 0, n = t.size(p); i < n; ++i)
            a.push_back(write(t.at(v, i), *t.element, ref));
        return a;
    }
    case FieldKind::Record: {
        json r = json::object();
        for (const FieldInfo& f : t.record->fields)
            r[f.name] = write(f.address(v), *f.type, ref);
        return r;
    }
    case FieldKind::Call: {
        auto& c = *static_cast<const PersistentCall*>(p);
        // An unbound call becomes null, which readCall() turns back into an empty one.
        if (c.component.empty() && c.operation.empty())
            return nullptr;
        json j{{"target", ref(c.target.get())},
               {"component", c.component},
               {"operation", c.operation}};
        // The pointer form of any_cast gives null on a type mismatch, so the chain picks the type
        // that is held. If none matches, the key is left out, which is what readCall() accepts for
        // an operation without a parameter.
        const Arg& a = c.argument;
        if (auto* i = std::any_cast<int>(&a))
            j["argument"] = *i;
        else if (auto* f = std::any_cast<float>(&a))
            j["argument"] = *f;
        else if (auto* b = std::any_cast<bool>(&a))
            j["argument"] = *b;
        else if (auto* s = std::any_cast<std::string>(&a))
            j["argument"] = *s;
        else if (auto* o = std::any_cast<Ref<GameObject>>(&a))
            j["argument"] = ref(o->get());
        else if (auto* k = std::any_cast<Ref<Component>>(&a))
            j["argument"] = ref(k->get());
        return j;
    }
    }
    return nullptr;
}

} // namespace kv
