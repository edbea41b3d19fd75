#include "platform/scene/SceneWriter.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/PersistentCall.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/scene/Find.h"

#include <map>
#include <set>

namespace kv {

using nlohmann::json;

namespace {
struct Writer {
    std::set<const Object*> inside;
    std::map<const Object*, std::string> ids;

    void collect(const GameObject& o) {
        inside.insert(&o);
        for (auto& c : o.components())
            inside.insert(c.get());
        for (Transform* t : o.transform().children())
            collect(t->gameObject());
    }
    // Ids only for what is referred to, in the order first met.
    void name(const GameObject& o) {
        for (auto& c : o.components())
            for (const FieldInfo* f : c->type().fields())
                Fields::remapValue(f->address(c.get()), *f->type, [&](Object* r) {
                    if (inside.count(r) && !ids.count(r))
                        ids[r] = "r" + std::to_string(ids.size() + 1);
                    return r;
                });
        for (Transform* t : o.transform().children())
            name(t->gameObject());
    }
    json ref(const Object* o) const {
        auto it = ids.find(o);
        return it == ids.end() ? json() : json{{"ref", it->second}};
    }

    json value(const void* p, const FieldType& t) const {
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
            for (std::size_t i = 0; i < t.enumValues.size(); ++i)
                if (t.enumValues[i] == e)
                    return t.enumNames[i];
            return nullptr;
        }
        case FieldKind::Object:
        case FieldKind::Component:
            return ref(t.getRef(p));
        case FieldKind::Template: {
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
                a.push_back(value(t.at(v, i), *t.element));
            return a;
        }
        case FieldKind::Record: {
            json r = json::object();
            for (const FieldInfo& f : t.record->fields)
                r[f.name] = value(f.address(v), *f.type);
            return r;
        }
        case FieldKind::Call: {
            auto& c = *static_cast<const PersistentCall*>(p);
            if (c.component.empty() && c.operation.empty())
                return nullptr;
            json j{{"target", ref(c.target.get())},
                   {"component", c.component},
                   {"operation", c.operation}};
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

    json object(const GameObject& o) const {
        const Transform& t = o.transform();
        Vector3 p = t.localPosition(), s = t.localScale();
        Quaternion q = t.localRotation();
        json j{{"name", o.name()},
               {"tag", o.tag()},
               {"layer", o.layer()},
               {"active", o.activeSelf()},
               {"transform",
                {{"position", {p.x, p.y, p.z}},
                 {"rotation", {q.x, q.y, q.z, q.w}},
                 {"scale", {s.x, s.y, s.z}}}}};
        if (Find::isHidden(o))
            j["hidden"] = true;
        if (auto it = ids.find(&o); it != ids.end())
            j["id"] = it->second;
        json comps = json::array();
        for (auto& c : o.components()) {
            json cj{{"type", c->type().name()}};
            if (auto it = ids.find(c.get()); it != ids.end())
                cj["id"] = it->second;
            if (c->type().isA(Behaviour::staticType()))
                cj["enabled"] = static_cast<const Behaviour&>(*c).enabled();
            json fields = json::object();
            for (const FieldInfo* f : c->type().fields())
                fields[f->name] = value(f->address(c.get()), *f->type);
            cj["fields"] = std::move(fields);
            comps.push_back(std::move(cj));
        }
        j["components"] = std::move(comps);
        json children = json::array();
        for (Transform* child : t.children())
            children.push_back(object(child->gameObject()));
        j["children"] = std::move(children);
        return j;
    }
};
} // namespace

json SceneWriter::write(const std::vector<GameObject*>& roots) {
    Writer w;
    for (GameObject* r : roots)
        w.collect(*r);
    for (GameObject* r : roots)
        w.name(*r);
    json objects = json::array();
    for (GameObject* r : roots)
        objects.push_back(w.object(*r));
    return {{"objects", std::move(objects)}};
}

} // namespace kv
