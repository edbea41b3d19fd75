#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace kv {

std::optional<KeyCode> keyCodeFromName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "enter")
        return KeyCode::Return;
    if (lower == "back")
        return KeyCode::Escape;
    for (std::size_t i = 0; i < EnumNames<KeyCode>::names.size(); ++i)
        if (EnumNames<KeyCode>::names[i] == lower)
            return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::string_view keyName(KeyCode key) {
    auto i = static_cast<std::size_t>(key);
    return i < EnumNames<KeyCode>::names.size() ? std::string_view(EnumNames<KeyCode>::names[i])
                                                : std::string_view{};
}

} // namespace kv
