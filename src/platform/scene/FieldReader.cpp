/*
 * Fills the fields of a live component from JSON and records faults with the JSON pointer where
 * they lie. readComponent() sets the base object and passes each known field to readValue(), which
 * switches on the field's kind and calls itself for array elements and, through readRecord(), for
 * record members. References go to readReference() and bindings to readCall(), and both find their
 * objects with resolve(). A false result means the fault is already recorded, and reading goes on
 * with the next field, so one pass can report several. Objects that references name must be
 * findable through the scope beforehand.
 */
#include "platform/scene/FieldReader.h"

#include "platform/core/GameObject.h"
#include "platform/core/NearestName.h"
#include "platform/core/PersistentCall.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/scene/JsonPointer.h"
#include "platform/scene/ReferenceScope.h"

#include <climits>
#include <cmath>

namespace kv {

using nlohmann::json;

namespace {
// The JSON type name for messages, such as "number", "array" or "null".
std::string kindOf(const json& v) {
    return v.type_name();
}

} // namespace

// Succeeds only for an array of exactly `n` numbers. A wrong length leaves `out` untouched, but a
// non-number further in comes after the earlier slots were written, so `out` counts only when the
// result is true.
bool FieldReader::floats(const json& v, std::size_t n, float* out) {
    if (!v.is_array() || v.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!v[i].is_number())
            return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

// Returns false every time, so a caller can record the fault and leave in one statement.
bool FieldReader::fail(const std::string& pointer, std::string message) {
    problems_.push_back({scope_.file, pointer, std::move(message)});
    return false;
}

void FieldReader::readComponent(const json& fields, Component& component,
                                const std::string& pointer) {
    if (!fields.is_object()) {
        fail(pointer, "fields must be an object, not " + kindOf(fields));
        return;
    }
    // Paths such as "./A" start from the component's own object, so this is set before any field
    // is read.
    base_ = &component.gameObject();
    for (auto& [key, value] : fields.items()) {
        std::string at = pointerJoin(pointer, key);
        const FieldInfo* f = component.type().findField(key);
        // An unknown field is reported and skipped; the remaining ones are still read.
        if (!f) {
            fail(at, "unknown field '" + key + "' of " + component.type().name() +
                         NearestName::hint(key, component.type().fieldNames()));
            continue;
        }
        // The result can be dropped because the fault is already recorded. A refused number or
        // text leaves the field at its old value, and a field absent from the JSON is not touched
        // at all.
        readValue(value, f->address(&component), *f->type, at);
    }
}

bool FieldReader::readRecord(const json& value, void* storage, const RecordInfo& record,
                             const std::string& pointer) {
    if (!value.is_object())
        return fail(pointer, "expected an object of record fields, not " + kindOf(value));
    // Reading goes on after a fault: readValue() stands to the left of the && so that it runs even
    // when `ok` is already false. Members absent from the JSON keep what the storage holds.
    bool ok = true;
    for (auto& [key, v] : value.items()) {
        std::string at = pointerJoin(pointer, key);
        const FieldInfo* f = record.findField(key);
        if (!f) {
            // The names are gathered only here, for the hint in the message.
            std::vector<std::string> names;
            for (const FieldInfo& field : record.fields)
                names.push_back(field.name);
            ok = fail(at, "unknown record field '" + key + "'" + NearestName::hint(key, names));
        } else
            ok = readValue(v, f->address(storage), *f->type, at) && ok;
    }
    return ok;
}

// `storage` must hold a value of the type that `type` describes, as the casts rely on it. Each
// scalar is checked in full before it is written, so a refused one changes nothing.
bool FieldReader::readValue(const json& value, void* storage, const FieldType& type,
                            const std::string& pointer) {
    auto wrong = [&] { return fail(pointer, "expected " + type.name + ", not " + kindOf(value)); };
    switch (type.kind) {
    case FieldKind::Int: {
        // Goes by how the number is written: 2 is an integer, while 2.0 and 1e3 are parsed as
        // floats and refused.
        if (!value.is_number_integer())
            return wrong();
        // nlohmann parses numbers without a minus sign as unsigned and negative ones as signed, so
        // each is compared in its own type. 3000000000 is above INT_MAX (2147483647) and
        // -3000000000 below INT_MIN; converting them straight to int would silently give another
        // number.
        bool outOfRange = value.is_number_unsigned() ? value.get<std::uint64_t>() > INT_MAX
                                                     : value.get<std::int64_t>() < INT_MIN ||
                                                           value.get<std::int64_t>() > INT_MAX;
        if (outOfRange)
            return fail(pointer, "integer out of range");
        *static_cast<int*>(storage) = value.get<int>();
        return true;
    }
    case FieldKind::Float:
        // Whole numbers count as well, so 2 is accepted for a float field.
        if (!value.is_number())
            return wrong();
        *static_cast<float*>(storage) = value.get<float>();
        return true;
    case FieldKind::Bool:
        if (!value.is_boolean())
            return wrong();
        *static_cast<bool*>(storage) = value.get<bool>();
        return true;
    case FieldKind::Text:
        if (!value.is_string())
            return wrong();
        *static_cast<std::string*>(storage) = value.get<std::string>();
        return true;
    case FieldKind::Vector2: {
        float f[2];
        if (!floats(value, 2, f))
            return fail(pointer, "expected vector2 as [x, y]");
        *static_cast<Vector2*>(storage) = {f[0], f[1]};
        return true;
    }
    case FieldKind::Vector3: {
        float f[3];
        if (!floats(value, 3, f))
            return fail(pointer, "expected vector3 as [x, y, z]");
        *static_cast<Vector3*>(storage) = {f[0], f[1], f[2]};
        return true;
    }
    case FieldKind::Vector4: {
        float f[4];
        if (!floats(value, 4, f))
            return fail(pointer, "expected vector4 as [x, y, z, w]");
        *static_cast<Vector4*>(storage) = {f[0], f[1], f[2], f[3]};
        return true;
    }
    case FieldKind::Color: {
        // Alpha starts at 1. For [r, g, b] the first call fails on the length before it writes
        // anything, so the second one fills three slots and alpha stays 1.
        float f[4] = {0, 0, 0, 1};
        if (!floats(value, 4, f) && !floats(value, 3, f))
            return fail(pointer, "expected colour as [r, g, b] or [r, g, b, a]");
        *static_cast<Color*>(storage) = {f[0], f[1], f[2], f[3]};
        return true;
    }
    case FieldKind::Rect: {
        float f[4];
        if (!floats(value, 4, f))
            return fail(pointer, "expected rectangle as [x, y, width, height]");
        *static_cast<Rect*>(storage) = {f[0], f[1], f[2], f[3]};
        return true;
    }
    case FieldKind::Enum: {
        if (!value.is_string())
            return fail(pointer, "expected an enum member name, not " + kindOf(value));
        const auto& name = value.get_ref<const std::string&>();
        // The name must match exactly, including case. The stored number comes from enumValues,
        // not from the position in the list.
        for (std::size_t i = 0; i < type.enumNames.size(); ++i)
            if (type.enumNames[i] == name) {
                type.setEnum(storage, type.enumValues[i]);
                return true;
            }
        std::string members;
        for (auto& n : type.enumNames)
            members += (members.empty() ? "" : ", ") + n;
        return fail(pointer, "unknown enum member '" + name + "' (one of " + members + ")");
    }
    case FieldKind::Object:
    case FieldKind::Component:
    case FieldKind::Template:
        return readReference(value, storage, type, pointer);
    case FieldKind::Asset: {
        // Null stands for "no asset", the form FieldJson gives an asset with an empty name.
        if (value.is_null()) {
            type.setAsset(storage, {});
            return true;
        }
        if (!value.is_string())
            return fail(pointer,
                        "expected the name of a " + type.assetKind + ", not " + kindOf(value));
        const auto& name = value.get_ref<const std::string&>();
        // setAsset() does the lookup as well: a false result is reported as an unknown name.
        if (!type.setAsset(storage, name))
            return fail(pointer, "no " + type.assetKind + " named '" + name + "'");
        return true;
    }
    case FieldKind::Array: {
        if (!value.is_array())
            return wrong();
        // Sized first, so that at() has a slot for each element to be read in place. A bad element
        // does not stop the others: [1, "x", 3] for an array of int stores 1 and 3, reports the
        // fault at index 1 and returns false, so the array is left partly updated.
        type.resize(storage, value.size());
        bool ok = true;
        for (std::size_t i = 0; i < value.size(); ++i)
            ok = readValue(value[i], type.at(storage, i), *type.element, pointerJoin(pointer, i)) &&
                 ok;
        return ok;
    }
    case FieldKind::Record:
        return readRecord(value, storage, *type.record, pointer);
    case FieldKind::Call:
        return readCall(value, storage, pointer);
    }
    // Reached only for a kind that has no case above.
    return wrong();
}

// Accepts null, {"ref": id} or {"path": "A/B"}. True with a null `out` means that null was
// written; false means that a fault was recorded. The result may be a component as well as an
// object, and the callers sort that out.
bool FieldReader::resolve(const json& value, const std::string& pointer, Object*& out) {
    out = nullptr;
    if (value.is_null())
        return true;
    // Exactly one key, so an object with both "ref" and "path" is refused. A key whose value is
    // not a string also falls through to the message at the end.
    if (value.is_object() && value.size() == 1) {
        if (auto it = value.find("ref"); it != value.end() && it->is_string()) {
            out = scope_.findId(it->get_ref<const std::string&>());
            if (!out)
                return fail(pointerJoin(pointer, "ref"), "dangling reference: no id '" +
                                                             it->get<std::string>() +
                                                             "' in the file");
            return true;
        }
        if (auto it = value.find("path"); it != value.end() && it->is_string()) {
            const std::string& path = it->get_ref<const std::string&>();
            // "." is the object that owns the fields, and "./A/B" looks for "A/B" below it. Other
            // paths go to the scope.
            if (path == "." || path.starts_with("./")) {
                // Stays null when no base object is set, so a relative path is then reported as
                // dangling.
                Transform* t = nullptr;
                if (base_)
                    t = path == "." ? &base_->transform() : base_->transform().find(path.substr(2));
                out = t ? &t->gameObject() : nullptr;
                if (!out)
                    return fail(pointerJoin(pointer, "path"),
                                "dangling reference: no object at '" + path + "' below " +
                                    (base_ ? "'" + base_->name() + "'" : "this field"));
                return true;
            }
            out = scope_.findPath(path);
            if (!out)
                return fail(pointerJoin(pointer, "path"),
                            "dangling reference: no object at '" + it->get<std::string>() + "'");
            return true;
        }
    }
    return fail(pointer, "expected a reference {\"ref\": id} or {\"path\": \"A/B\"} or null");
}

bool FieldReader::readReference(const json& value, void* storage, const FieldType& type,
                                const std::string& pointer) {
    // Templates are named by a plain string and looked up apart from the file's objects, so they
    // are settled before resolve().
    if (type.kind == FieldKind::Template) {
        if (value.is_null()) {
            type.setRef(storage, nullptr);
            return true;
        }
        if (!value.is_string())
            return fail(pointer, "expected a template name, not " + kindOf(value));
        const auto& name = value.get_ref<const std::string&>();
        // The lookup may be unset; any template name is then reported as dangling.
        GameObject* t = scope_.findTemplate ? scope_.findTemplate(name) : nullptr;
        if (!t)
            return fail(pointer, "dangling reference: no template named '" + name + "'");
        type.setRef(storage, t);
        return true;
    }
    Object* target = nullptr;
    if (!resolve(value, pointer, target))
        return false;
    // For a null target the cast gives null too. Neither branch below then changes anything, and
    // setRef() clears the field.
    auto* comp = dynamic_cast<Component*>(target);
    // An object field also accepts a reference to a component, which stands for the object it sits
    // on.
    if (type.kind == FieldKind::Object) {
        if (comp)
            target = &comp->gameObject();
    } else if (target) {
        const TypeInfo& want = type.target();
        // An object stands for its component of the wanted type. A component must be of that type
        // itself or derive from it; its object is not searched for another one. The second branch
        // counts on a target that is no GameObject being a Component.
        if (auto* o = dynamic_cast<GameObject*>(target))
            target = o->getComponent(want);
        else if (!comp->type().isA(want))
            target = nullptr;
        if (!target)
            return fail(pointer, "the referenced object has no " + want.name());
    }
    // Written last, so a reference that fails leaves the old one in the field.
    type.setRef(storage, target);
    return true;
}

// Checks keys, names, target, operation and argument in that order and stops at the first fault.
// The binding is built in a local and moved into the storage at the end, so a fault leaves the old
// binding whole.
bool FieldReader::readCall(const json& value, void* storage, const std::string& pointer) {
    if (value.is_null()) {
        *static_cast<PersistentCall*>(storage) = {};
        return true;
    }
    if (!value.is_object())
        return fail(pointer, "expected a binding {target, component, operation, argument}");
    PersistentCall call;
    // Refuses unknown keys first, so a misspelt "argument" is reported at the wrong key and not as
    // a missing argument.
    for (auto& [key, v] : value.items())
        if (key != "target" && key != "component" && key != "operation" && key != "argument")
            return fail(pointerJoin(pointer, key), "unknown binding key '" + key + "'");
    // Fetches a key that must be present and a string; the fault points at the key even when it is
    // absent.
    auto text = [&](const char* key, std::string& out) {
        auto it = value.find(key);
        if (it == value.end() || !it->is_string())
            return fail(pointerJoin(pointer, key), std::string("expected the ") + key + " name");
        out = it->get<std::string>();
        return true;
    };
    if (!text("component", call.component) || !text("operation", call.operation))
        return false;
    Object* target = nullptr;
    auto t = value.find("target");
    // The key has to be there, but it may hold null. Component, operation and argument are then
    // still checked, and only the test that the object has the component is skipped.
    if (t == value.end())
        return fail(pointer, "the binding names no target");
    if (!resolve(*t, pointerJoin(pointer, "target"), target))
        return false;
    // The binding keeps the object and names the component separately, so a target given as a
    // component is reduced to its object. That also makes the static_cast below valid.
    if (auto* c = dynamic_cast<Component*>(target))
        target = &c->gameObject();
    auto* object = static_cast<GameObject*>(target);

    std::string parameter;
    std::string opAt = pointerJoin(pointer, "operation");
    // The object itself is addressed by the name "GameObject" with one operation, so it is handled
    // here and not through the type registry.
    if (call.component == "GameObject") {
        if (call.operation != "SetActive")
            return fail(opAt, "unknown operation '" + call.operation +
                                  "' of GameObject (it has SetActive)");
        parameter = "bool";
    } else {
        const TypeInfo* type = TypeInfo::find(call.component);
        if (!type)
            return fail(pointerJoin(pointer, "component"),
                        "unknown component '" + call.component + "'" +
                            NearestName::hint(call.component, TypeInfo::componentNames()));
        const TypeInfo::OperationInfo* op = type->findOperation(call.operation);
        if (!op)
            return fail(opAt, "unknown operation '" + call.operation + "' of " + call.component +
                                  NearestName::hint(call.operation, type->operationNames()));
        // Catches a binding that could not run, for example one that names a component the target
        // does not carry.
        if (object && !object->getComponent(*type))
            return fail(pointerJoin(pointer, "target"),
                        "the target object has no " + call.component);
        parameter = op->parameter;
    }

    auto a = value.find("argument");
    std::string argAt = pointerJoin(pointer, "argument");
    // An empty parameter means the operation takes none; an explicit null is accepted as no
    // argument.
    if (parameter.empty()) {
        if (a != value.end() && !a->is_null())
            return fail(argAt, call.operation + " takes no argument");
    } else if (a == value.end()) {
        return fail(pointer, call.operation + " takes a " + parameter + " argument");
    } else if (parameter == "int" && a->is_number_integer()) {
        call.argument = a->get<int>();
    } else if (parameter == "float" && a->is_number()) {
        // The value is stored as the type the parameter names: 2 for a float parameter is held as
        // float 2.0. any_cast matches the held type exactly, so an int stored here would not be
        // found as a float.
        call.argument = a->get<float>();
    } else if (parameter == "bool" && a->is_boolean()) {
        call.argument = a->get<bool>();
    } else if (parameter == "string" && a->is_string()) {
        call.argument = a->get<std::string>();
    } else if (parameter == "object") {
        // The argument keeps the form of what it refers to: a component is held as Ref<Component>,
        // and an object or null as Ref<GameObject>. FieldJson tells the two apart when it writes
        // them.
        Object* arg = nullptr;
        if (!resolve(*a, argAt, arg))
            return false;
        if (auto* c = dynamic_cast<Component*>(arg))
            call.argument = Ref<Component>(c);
        else
            call.argument = Ref<GameObject>(static_cast<GameObject*>(arg));
    } else {
        // Also taken for a null argument where a number, bool or string is wanted, as null matches
        // none of the tests above.
        return fail(argAt, "expected a " + parameter + " argument, not " + kindOf(*a));
    }
    call.target = object;
    *static_cast<PersistentCall*>(storage) = std::move(call);
    return true;
}

} // namespace kv
