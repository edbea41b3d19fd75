#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace kv {

namespace {
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kNames = {
    "backspace", "tab",        "return",      "escape",    "space",      "delete",   "insert",
    "home",      "end",        "page up",     "page down", "up",         "down",     "left",
    "right",     "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
    "0",         "1",          "2",           "3",         "4",          "5",        "6",
    "7",         "8",          "9",           "a",         "b",          "c",        "d",
    "e",         "f",          "g",           "h",         "i",          "j",        "k",
    "l",         "m",          "n",           "o",         "p",          "q",        "r",
    "s",         "t",          "u",           "v",         "w",          "x",        "y",
    "z",         "f1",         "f2",          "f3",        "f4",         "f5",       "f6",
    "f7",        "f8",         "f9",          "f10",       "f11",        "f12",
};
} // namespace

std::optional<KeyCode> keyCodeFromName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "enter")
        return KeyCode::Return;
    if (lower == "back")
        return KeyCode::Escape;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == lower)
            return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::string_view keyName(KeyCode key) {
    auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

} // namespace kv
