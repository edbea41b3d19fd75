/*
 * Appends one step to a JSON pointer, escaping names so the path stays unambiguous.
 */
#pragma once

#include <string>
#include <string_view>

namespace kv {

// Builds JSON pointers (RFC 6901) for problem reports.
inline std::string pointerJoin(std::string_view base, std::string_view key) {
    std::string out(base);
    out += '/';
    for (char c : key) {
        // Working character by character turns "a/b~c" into "a~1b~0c" without escaping an added
        // tilde again.
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}
inline std::string pointerJoin(std::string_view base, std::size_t index) {
    return std::string(base) + "/" + std::to_string(index);
}

} // namespace kv
