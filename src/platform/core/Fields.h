#pragma once

#include "platform/core/FieldType.h"

#include <functional>

namespace kv {

class Component;
class Object;
class TypeInfo;

// Whole-value operations on registered fields, used when copies are made from templates.
class Fields {
public:
    // Maps a referenced object to the one the copy should name (itself when outside the copy).
    using Remap = std::function<Object*(Object*)>;

    // Copies every field value of `src` into `dst`; both are of kind `type` or derived.
    static void copyValues(const TypeInfo& type, Component& dst, const Component& src);
    // Rewrites every reference held in the fields of `c` (also inside arrays, records and
    // bindings) through `remap`.
    static void remapReferences(const TypeInfo& type, Component& c, const Remap& remap);
    static void remapValue(void* value, const FieldType& type, const Remap& remap);
};

} // namespace kv
