#pragma once

#include "platform/store/StoreValue.h"

#include <optional>
#include <string>
#include <string_view>

struct sqlite3_value;

namespace kv {

// Turns one row of the file into a value, whatever was put there by hand. The kind column wins
// when the value fits it without losing meaning; otherwise the value keeps its own storage
// class, so a reader of the declared kind gets its default and the usual mismatch warning.
// Integers beyond 32 bits are clamped, floats beyond float range too. Each repair is logged
// once, naming the key; a row with no usable value is skipped and left in the file.
class StoreRowDecoder {
public:
    static std::optional<StoreValue> decode(const std::string& key, std::string_view kind,
                                            sqlite3_value* value);
};

} // namespace kv
