/*
 * Writes object trees as JSON in three passes over all the roots: the first gathers every object
 * and component inside the trees, the second gives ids to those that fields refer to, the third
 * writes. Each pass finishes for all roots before the next begins, because a field may refer to
 * another root or to an object written earlier, whose id must be known by then.
 */
#include "platform/scene/SceneWriter.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/scene/FieldJson.h"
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
        // The remapping call serves as a visitor here: the callback returns each reference
        // unchanged and only notes its target.
        for (auto& c : o.components())
            for (const FieldInfo* f : c->type().fields())
                Fields::remapValue(f->address(c.get()), *f->type, [&](Object* r) {
                    // A target outside the trees, or null, isn't in the set and gets no id. The
                    // size is read before the new key is inserted, so the first id is "r1" and the
                    // second "r2".
                    if (inside.count(r) && !ids.count(r))
                        ids[r] = "r" + std::to_string(ids.size() + 1);
                    return r;
                });
        for (Transform* t : o.transform().children())
            name(t->gameObject());
    }
    // If a field of root A is the first to refer to root B, B is written with id "r1" and the
    // field as {"ref": "r1"}; a target without an id becomes JSON null.
    json ref(const Object* o) const {
        auto it = ids.find(o);
        return it == ids.end() ? json() : json{{"ref", it->second}};
    }
    json value(const void* p, const FieldType& t) const {
        return FieldJson::write(p, t, [this](const Object* o) { return ref(o); });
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
        // "hidden" and "id" are written only where they apply, unlike the keys above, which every
        // object gets.
        if (Find::isHidden(o))
            j["hidden"] = true;
        if (auto it = ids.find(&o); it != ids.end())
            j["id"] = it->second;
        json comps = json::array();
        for (auto& c : o.components()) {
            json cj{{"type", c->type().name()}};
            if (auto it = ids.find(c.get()); it != ids.end())
                cj["id"] = it->second;
            // Only behaviours have an enabled flag, so the type is checked before the cast.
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
        // Children nest inside their parent's JSON in hierarchy order, one level of recursion for
        // each level of the tree.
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
