/*
 * Converts between key names and KeyCode values. Both directions rely on a name's position in
 * EnumNames being the enum's value, so a new key has to go into both lists at the same place. The
 * aliases are accepted on lookup, but keyName does not return them.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>
#include <unordered_map>

namespace kv {

std::optional<KeyCode> keyCodeFromName(std::string_view name) {
    // Asked every frame by code that polls keys by name: a table made once, no allocation.
    static const std::unordered_map<std::string_view, KeyCode> table = [] {
        // The views point at string literals, which live as long as the program.
        std::unordered_map<std::string_view, KeyCode> t;
        for (std::size_t i = 0; i < EnumNames<KeyCode>::names.size(); ++i)
            t.emplace(EnumNames<KeyCode>::names[i], static_cast<KeyCode>(i));
        t.emplace("enter", KeyCode::Return);
        t.emplace("back", KeyCode::Escape);
        return t;
    }();
    // Holds no terminator, since the lookup uses a view with an explicit length.
    char lower[32];
    if (name.size() > sizeof lower)
        return std::nullopt; // longer than any key name
    for (std::size_t i = 0; i < name.size(); ++i)
        lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    auto it = table.find(std::string_view(lower, name.size()));
    if (it == table.end())
        return std::nullopt;
    return it->second;
}

std::string_view keyName(KeyCode key) {
    auto i = static_cast<std::size_t>(key);
    // Count and values beyond it have no name and give an empty view.
    return i < EnumNames<KeyCode>::names.size() ? std::string_view(EnumNames<KeyCode>::names[i])
                                                : std::string_view{};
}

} // namespace kv
