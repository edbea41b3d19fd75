#pragma once

#include "platform/core/FieldType.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace kv {

class Object;

// A field value in the scene file form. How a reference to another object is written is
// the caller's (an id of the file being written, a name in a report).
class FieldJson {
public:
    using Reference = std::function<nlohmann::json(const Object*)>;
    static nlohmann::json write(const void* value, const FieldType& type, const Reference& ref);
};

} // namespace kv
