#pragma once

#include <string>
#include <variant>

namespace kv {

// The alternatives' order is the StoreKind order.
enum class StoreKind { Int, Float, String };
using StoreValue = std::variant<int, float, std::string>;

inline StoreKind kindOf(const StoreValue& value) {
    return static_cast<StoreKind>(value.index());
}

// Used in log lines and as the text of the file's kind column.
inline const char* storeKindName(StoreKind kind) {
    switch (kind) {
    case StoreKind::Int:
        return "integer";
    case StoreKind::Float:
        return "float";
    case StoreKind::String:
        return "string";
    }
    return "?";
}

} // namespace kv
