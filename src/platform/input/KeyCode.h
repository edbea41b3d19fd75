#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace kv {

// Keys the game can ask for. Each has one lower-case name ("escape", "space", "a", "0",
// "f11", "left shift"); the back key of a phone arrives as Escape.
enum class KeyCode {
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// Names compare without regard to case ("V" and "v" are the same key); "enter" and "back"
// are accepted for Return and Escape.
template <class E> struct EnumNames;
// The key names, in KeyCode order; they are also how key fields are written in content.
template <> struct EnumNames<KeyCode> {
    static constexpr std::array<const char*, static_cast<std::size_t>(KeyCode::Count)> names = {
        "backspace",  "tab",      "return",    "escape",     "space",       "delete",
        "insert",     "home",     "end",       "page up",    "page down",   "up",
        "down",       "left",     "right",     "left shift", "right shift", "left ctrl",
        "right ctrl", "left alt", "right alt", "0",          "1",           "2",
        "3",          "4",        "5",         "6",          "7",           "8",
        "9",          "a",        "b",         "c",          "d",           "e",
        "f",          "g",        "h",         "i",          "j",           "k",
        "l",          "m",        "n",         "o",          "p",           "q",
        "r",          "s",        "t",         "u",          "v",           "w",
        "x",          "y",        "z",         "f1",         "f2",          "f3",
        "f4",         "f5",       "f6",        "f7",         "f8",          "f9",
        "f10",        "f11",      "f12",
    };
};

std::optional<KeyCode> keyCodeFromName(std::string_view name);
std::string_view keyName(KeyCode key);

} // namespace kv
