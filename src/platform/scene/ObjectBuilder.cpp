/*
 * Builds the objects of one content file from JSON in passes, so that values can refer to objects
 * described further down. The first pass creates objects and components, registers ids and queues
 * fields and overrides; later ones resolve and rename override targets, read the queued fields and
 * then apply the overrides. The queues hold pointers into the JSON, so the document has to stay
 * alive and unchanged until build returns. Faulty input is added to the shared problem list and
 * building goes on with the rest. Root flags are held back until activate, while discard destroys
 * the roots instead.
 */
#include "platform/scene/ObjectBuilder.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/NearestName.h"
#include "platform/core/World.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/JsonPointer.h"
#include "platform/scene/TemplateCopier.h"

#include <algorithm>
#include <array>

namespace kv {

using nlohmann::json;

namespace {
constexpr std::array kObjectKeys{"id",     "name",      "tag",        "layer",   "active",
                                 "hidden", "transform", "components", "children"};
// Components and children are not listed: an instance gets them from its template, so either key
// is reported as unknown. Changes to them go through overrides.
constexpr std::array kInstanceKeys{"template", "id",     "name",      "tag",      "layer",
                                   "active",   "hidden", "transform", "overrides"};
constexpr std::array kComponentKeys{"type", "id", "enabled", "fields"};
constexpr std::array kOverrideKeys{"path", "name", "component", "active", "transform", "fields"};

template <std::size_t N> bool known(const std::array<const char*, N>& keys, const std::string& k) {
    return std::find_if(keys.begin(), keys.end(), [&](const char* x) { return k == x; }) !=
           keys.end();
}
} // namespace

ObjectBuilder::ObjectBuilder(std::string file, ContentProblems& problems,
                             std::function<GameObject*(std::string_view)> findTemplate,
                             bool asAssets)
    : problems_(problems), asAssets_(asAssets) {
    scope_.file = std::move(file);
    scope_.findTemplate = std::move(findTemplate);
}

void ObjectBuilder::problem(const std::string& pointer, std::string message) {
    problems_.push_back({scope_.file, pointer, std::move(message)});
}

void ObjectBuilder::build(const json& objects, const std::string& pointer) {
    if (!objects.is_array()) {
        problem(pointer, "expected an array of objects");
        return;
    }
    // Roots start at depth 1. A description that fails yields null and is left out of the scope's
    // roots, but its siblings are still built.
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (GameObject* o = object(objects[i], pointerJoin(pointer, i), nullptr, 1))
            scope_.roots.push_back(o);
    // Every object exists now, under its final name: fields may name any of them.
    for (auto& p : overrides_)
        findOverrideTargets(p);
    FieldReader reader(scope_, problems_);
    for (auto& p : fields_)
        reader.readComponent(*p.fields, *p.component, p.pointer);
    for (auto& p : overrides_)
        applyOverrides(p);
}

// Makes the object itself, then its components, then its children, so a parent exists before
// anything is attached to it. Null means nothing was built from this description and the reason is
// already reported.
GameObject* ObjectBuilder::object(const json& desc, const std::string& pointer, GameObject* parent,
                                  std::size_t depth) {
    // Bounds the recursion: exactly kMaxDepth levels are accepted, and a description one level
    // deeper is reported and dropped with everything under it.
    if (depth > kMaxDepth) {
        problem(pointer, "objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    if (!desc.is_object()) {
        problem(pointer, "expected an object description");
        return nullptr;
    }
    bool isInstance = desc.contains("template");
    bool templateActive = true;
    GameObject* o = nullptr;
    if (isInstance) {
        o = instance(desc, pointer, templateActive);
        if (!o)
            return nullptr;
    } else {
        auto name = desc.find("name");
        std::string n = "GameObject";
        if (name != desc.end()) {
            if (name->is_string())
                n = name->get<std::string>();
            else
                problem(pointerJoin(pointer, "name"), "expected a text");
        }
        World& world = *World::current();
        o = asAssets_ ? world.createAsset(n) : world.createObject(n);
        // Switched off before any component is added, so components do not arrive on an active
        // object while their fields are still unread.
        o->setActive(false);
    }
    // An instance keeps its template's flag unless the file says otherwise.
    bool active = isInstance ? templateActive : true;
    if (auto a = desc.find("active"); a != desc.end()) {
        if (a->is_boolean())
            active = a->get<bool>();
        else
            problem(pointerJoin(pointer, "active"), "expected true or false");
    }
    if (parent) {
        // Attached first, then flagged: with a root above that is still switched off, a child set
        // to active does not become active in the hierarchy yet.
        o->transform().setParent(&parent->transform(), false);
        o->setActive(active);
    } else {
        // Roots wait inactive until the whole file is built.
        roots_.push_back({o, active});
    }
    common(desc, pointer, *o, isInstance);
    addId(desc, pointer, o);
    if (isInstance)
        return o;

    if (auto cs = desc.find("components"); cs != desc.end()) {
        std::string at = pointerJoin(pointer, "components");
        if (!cs->is_array())
            problem(at, "expected an array of components");
        else {
            std::vector<std::pair<const Component*, std::string>> added;
            for (std::size_t i = 0; i < cs->size(); ++i)
                if (const Component* c = component((*cs)[i], pointerJoin(at, i), *o))
                    added.emplace_back(c, pointerJoin(at, i));
            // Checked after the whole array is in, so a component may be listed before the one it
            // needs.
            requirements(added, *o);
        }
    }
    if (auto ch = desc.find("children"); ch != desc.end()) {
        std::string at = pointerJoin(pointer, "children");
        if (!ch->is_array())
            problem(at, "expected an array of objects");
        else
            for (std::size_t i = 0; i < ch->size(); ++i)
                object((*ch)[i], pointerJoin(at, i), o, depth + 1);
    }
    return o;
}

// Copies a template and queues its overrides for later. Expects the "template" key to be present,
// which object() has checked, and hands back the template's own active flag through
// templateActive.
GameObject* ObjectBuilder::instance(const json& desc, const std::string& pointer,
                                    bool& templateActive) {
    const json& t = desc["template"];
    std::string at = pointerJoin(pointer, "template");
    if (!t.is_string()) {
        problem(at, "expected a template name");
        return nullptr;
    }
    GameObject* original =
        scope_.findTemplate ? scope_.findTemplate(t.get<std::string>()) : nullptr;
    if (!original) {
        problem(at, "dangling reference: no template named '" + t.get<std::string>() + "'");
        return nullptr;
    }
    // A template of the file being built has neither its fields nor its flag yet, so a copy
    // of it now would come out blank.
    for (const Root& r : roots_)
        if (r.object == original) {
            problem(at, "the template '" + t.get<std::string>() +
                            "' is in this same file, which is still being built: a copy "
                            "needs it finished, so move it to a file of its own");
            return nullptr;
        }
    templateActive = original->activeSelf();
    GameObject* o = TemplateCopier::copy(*original, asAssets_);
    if (auto name = desc.find("name"); name != desc.end() && name->is_string())
        o->setName(name->get<std::string>());
    if (auto ov = desc.find("overrides"); ov != desc.end())
        overrides_.push_back({&*ov, o, pointerJoin(pointer, "overrides")});
    return o;
}

// Handles keys that plain objects and instances share. Known keys without a branch here, such as
// "id", "active" or "children", pass silently because other steps read them.
void ObjectBuilder::common(const json& desc, const std::string& pointer, GameObject& o,
                           bool isInstance) {
    for (auto& [key, value] : desc.items()) {
        std::string at = pointerJoin(pointer, key);
        if (!(isInstance ? known(kInstanceKeys, key) : known(kObjectKeys, key))) {
            problem(at, "unknown key '" + key + "'");
        } else if (key == "tag") {
            if (value.is_string())
                o.setTag(value.get<std::string>());
            else
                problem(at, "expected a text");
        } else if (key == "layer") {
            // The range is tested on 64 bits before narrowing to int: 4294967297 is refused here,
            // whereas cut to 32 bits it would become 1. A value written as 3.0 is refused too,
            // since the library keeps integers and floats as separate kinds.
            if (value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
                value.get<std::int64_t>() < 32)
                o.setLayer(value.get<int>());
            else
                problem(at, "expected a layer number from 0 to 31");
        } else if (key == "hidden") {
            if (value.is_boolean())
                o.setHideFlags(value.get<bool>() ? HideFlags::HideInHierarchy : HideFlags::None);
            else
                problem(at, "expected true or false");
        } else if (key == "transform") {
            transform(value, at, o);
        }
    }
}

// Keys that are left out keep the placement the object already has, so an override can change just
// the scale of a copied part.
void ObjectBuilder::transform(const json& desc, const std::string& pointer, GameObject& o) {
    if (!desc.is_object()) {
        problem(pointer, "expected {position, rotation, scale}");
        return;
    }
    auto vec = FieldReader::floats;
    for (auto& [key, value] : desc.items()) {
        std::string at = pointerJoin(pointer, key);
        float f[4] = {0, 0, 0, 1};
        // Each branch tests key and value together, so a known key with unusable numbers falls
        // through to the messages at the end. For a rotation, three numbers are tried as Euler
        // angles before four as a quaternion.
        if (key == "position" && vec(value, 3, f))
            o.transform().setLocalPosition({f[0], f[1], f[2]});
        else if (key == "scale" && vec(value, 3, f))
            o.transform().setLocalScale({f[0], f[1], f[2]});
        else if (key == "rotation" && vec(value, 3, f))
            o.transform().setLocalEulerAngles({f[0], f[1], f[2]});
        else if (key == "rotation" && vec(value, 4, f))
            o.transform().setLocalRotation({f[0], f[1], f[2], f[3]});
        else if (key == "position" || key == "scale")
            problem(at, "expected [x, y, z]");
        else if (key == "rotation")
            problem(at, "expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]");
        else
            problem(at, "unknown key '" + key + "'");
    }
}

// Adds one component and queues its fields instead of reading them, since they may refer to
// objects not created yet. Each null return comes before anything is added to the object.
Component* ObjectBuilder::component(const json& desc, const std::string& pointer, GameObject& o) {
    if (!desc.is_object()) {
        problem(pointer, "expected a component description");
        return nullptr;
    }
    for (auto& [key, value] : desc.items())
        if (!known(kComponentKeys, key))
            problem(pointerJoin(pointer, key), "unknown key '" + key + "'");
    auto type = desc.find("type");
    if (type == desc.end() || !type->is_string()) {
        problem(pointerJoin(pointer, "type"), "expected the component's class name");
        return nullptr;
    }
    const TypeInfo* info = TypeInfo::find(type->get<std::string>());
    if (!info || info->isAbstract()) {
        const std::string& name = type->get_ref<const std::string&>();
        problem(pointerJoin(pointer, "type"),
                info ? "abstract component '" + name + "'"
                     : "unknown component '" + name + "'" +
                           NearestName::hint(name, TypeInfo::componentNames()));
        return nullptr;
    }
    Component* c = o.addComponent(*info);
    if (auto e = desc.find("enabled"); e != desc.end()) {
        // The isA test is what makes the static_cast below valid; on a component that is not a
        // Behaviour, even a proper boolean is reported.
        if (!e->is_boolean() || !info->isA(Behaviour::staticType()))
            problem(pointerJoin(pointer, "enabled"), "expected true or false on a behaviour");
        else
            static_cast<Behaviour*>(c)->setEnabled(e->get<bool>());
    }
    addId(desc, pointer, c);
    if (auto f = desc.find("fields"); f != desc.end())
        fields_.push_back({&*f, c, pointerJoin(pointer, "fields")});
    return c;
}

// Reports each required type the object lacks, at the pointer of the component that needs it. The
// missing component is not added.
void ObjectBuilder::requirements(const std::vector<std::pair<const Component*, std::string>>& added,
                                 const GameObject& o) {
    for (const auto& [component, pointer] : added) {
        const TypeInfo& type = component->type();
        for (const TypeInfo* needed : type.requirements())
            if (!o.getComponent(*needed))
                problem(pointer,
                        "object '" + o.name() + "': " + type.name() + " needs " +
                            (std::string("AEIOU").find(needed->name().front()) == std::string::npos
                                 ? "a "
                                 : "an ") +
                            needed->name() + " on the same object");
    }
}

// Objects and components share one id map, so an id given to an object cannot be used again for a
// component. The first holder keeps the id: emplace does not overwrite, and its false result is
// reported as a duplicate.
void ObjectBuilder::addId(const json& desc, const std::string& pointer, Object* target) {
    auto id = desc.find("id");
    if (id == desc.end())
        return;
    std::string at = pointerJoin(pointer, "id");
    if (!id->is_string() || id->get_ref<const std::string&>().empty())
        problem(at, "expected a non-empty text");
    else if (!scope_.ids.emplace(id->get<std::string>(), target).second)
        problem(at, "duplicate id '" + id->get<std::string>() + "'");
}

// First stage of the overrides: turns paths into objects, then renames them. Entry i of targets
// belongs to entry i of the JSON array, and applyOverrides relies on that pairing. If the value is
// not an array, targets stays empty and the second stage has nothing to do.
void ObjectBuilder::findOverrideTargets(PendingOverrides& p) {
    if (!p.overrides->is_array()) {
        problem(p.pointer, "expected an array of overrides");
        return;
    }
    for (std::size_t i = 0; i < p.overrides->size(); ++i) {
        const json& ov = (*p.overrides)[i];
        std::string at = pointerJoin(p.pointer, i);
        // Every entry gets a slot, even a faulty one, whose null makes the later loops skip it.
        GameObject*& target = p.targets.emplace_back(nullptr);
        if (!ov.is_object()) {
            problem(at, "expected {path, component, fields}");
            continue;
        }
        for (auto& [key, value] : ov.items())
            if (!known(kOverrideKeys, key))
                problem(pointerJoin(at, key), "unknown key '" + key + "'");
        target = p.instance;
        if (auto path = ov.find("path"); path != ov.end()) {
            Transform* t = nullptr;
            if (path->is_string())
                t = path->get_ref<const std::string&>().empty()
                        ? &p.instance->transform()
                        : p.instance->transform().find(path->get<std::string>());
            if (!t) {
                problem(pointerJoin(at, "path"), "no object at this path in the template");
                target = nullptr;
                continue;
            }
            target = &t->gameObject();
        }
    }
    // Renaming waits until every path is resolved, so paths use the template's names: if entry 0
    // renames "Barrel" to "Gun", entry 1 still reaches it as "Barrel".
    for (std::size_t i = 0; i < p.targets.size(); ++i) {
        const json& ov = (*p.overrides)[i];
        auto name = p.targets[i] ? ov.find("name") : ov.end();
        if (name == ov.end())
            continue;
        if (name->is_string() && !name->get_ref<const std::string&>().empty())
            p.targets[i]->setName(name->get<std::string>());
        else
            problem(pointerJoin(pointerJoin(p.pointer, i), "name"), "expected a non-empty text");
    }
}

void ObjectBuilder::applyOverrides(const PendingOverrides& p) {
    FieldReader reader(scope_, problems_);
    for (std::size_t i = 0; i < p.targets.size(); ++i) {
        GameObject* target = p.targets[i];
        if (!target)
            continue;
        const json& ov = (*p.overrides)[i];
        std::string at = pointerJoin(p.pointer, i);
        if (auto a = ov.find("active"); a != ov.end()) {
            if (!a->is_boolean())
                problem(pointerJoin(at, "active"), "expected true or false");
            else
                setActiveFlag(*target, a->get<bool>());
        }
        // A part of the copy moves like an object of the file: its local placement.
        if (auto t = ov.find("transform"); t != ov.end())
            transform(*t, pointerJoin(at, "transform"), *target);
        auto f = ov.find("fields");
        // A component is needed only for fields, so an override may change just the name, flag or
        // placement.
        if (f == ov.end())
            continue;
        auto comp = ov.find("component");
        const TypeInfo* type = comp != ov.end() && comp->is_string()
                                   ? TypeInfo::find(comp->get<std::string>())
                                   : nullptr;
        Component* c = type ? target->getComponent(*type) : nullptr;
        if (!c) {
            problem(pointerJoin(at, "component"),
                    type ? "the object has no " + type->name() : "expected a component class name");
            continue;
        }
        reader.readComponent(*f, *c, pointerJoin(at, "fields"));
    }
}

// For a root only the recorded flag changes, and it takes effect in activate. This replaces the
// flag from the description: with "active" true on a root instance and false in an override of
// that same object, activate sets false.
void ObjectBuilder::setActiveFlag(GameObject& o, bool active) {
    for (Root& r : roots_)
        if (r.object == &o) {
            r.active = active;
            return;
        }
    o.setActive(active);
}

// Meant to run after build, when fields and overrides are in place. Roots get their recorded flags
// in file order.
void ObjectBuilder::activate() {
    for (Root& r : roots_)
        if (r.object)
            r.object->setActive(r.active);
}

// Drops what was built instead of activating it. Clearing the list means a later activate or
// discard finds no roots to touch.
void ObjectBuilder::discard() {
    World& world = *World::current();
    for (Root& r : roots_)
        if (r.object)
            world.destroy(*r.object);
    roots_.clear();
}

} // namespace kv
