#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class Object;
class TypeInfo;
struct RecordInfo;

// What a serialisable field holds; the scene files and the content check read and write
// values through this description (see TypeBuilder::field).
enum class FieldKind {
    Int,
    Float,
    Bool,
    Text,
    Vector2,
    Vector3,
    Vector4,
    Color,
    Rect,
    Enum,      // by member name
    Object,    // Ref<GameObject>
    Component, // Ref<SomeComponent>
    Template,  // Template, or Ref<GameObject> registered with templateField
    Asset,     // std::shared_ptr<SomeAsset>, by name through Assets
    Array,     // std::vector<...>
    Record,    // struct with a static describe(RecordBuilder<Self>&)
    Call,      // PersistentCall
};

// Type-erased access to one C++ value type. Every pointer names a value of that type.
// Built once per type (or per enumField) and kept for the whole run.
struct FieldType {
    FieldKind kind = FieldKind::Int;
    std::string name; // for messages: "int", "Ref<Collider>", "array of sound", ...
    void (*copy)(void* dst, const void* src) = nullptr;

    // Enum: member names and their values, in declaration order.
    std::vector<std::string> enumNames;
    std::vector<int> enumValues;
    int (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int) = nullptr;

    // Object, Component, Template. `target` is the component kind a Component field accepts;
    // setRef expects an object of that kind (or a GameObject for the other two).
    const TypeInfo& (*target)() = nullptr;
    kv::Object* (*getRef)(const void*) = nullptr;
    void (*setRef)(void*, kv::Object*) = nullptr;

    // Asset: the kind name of the asset class (its kAssetKind) and lookups through Assets.
    std::string assetKind;
    bool (*setAsset)(void*, std::string_view name) = nullptr; // false: no asset by that name
    std::string (*assetName)(const void*) = nullptr;          // "" when empty or unnamed

    // Array.
    const FieldType* element = nullptr;
    std::size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, std::size_t) = nullptr;
    void* (*at)(void*, std::size_t) = nullptr;

    // Record.
    const RecordInfo* record = nullptr;
};

// One named field of a component class or record. `address` maps the owner (a Component*
// for component fields, the record itself for record fields) to the member.
struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    std::function<void*(void*)> address;
    // What it means to a content author, in one line with its units ("" when not given).
    std::string description = {};
};

// Field list of a nested value record.
struct RecordInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    const FieldInfo* findField(std::string_view fieldName) const {
        for (const FieldInfo& f : fields)
            if (f.name == fieldName)
                return &f;
        return nullptr;
    }
};

} // namespace kv
