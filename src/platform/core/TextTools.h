#pragma once

#include <string>
#include <string_view>

namespace kv {

// Small text operations the HTTP and address code share (ASCII only: header names, schemes).
class TextTools {
public:
    static std::string lower(std::string_view s);
    // Without the spaces and tabs around it, and a carriage return at its end.
    static std::string_view trim(std::string_view s);
    // True when `s` begins with `lowerPrefix` (given in lower case), whatever the case of `s`.
    static bool startsWithNoCase(std::string_view s, std::string_view lowerPrefix);
};

} // namespace kv
