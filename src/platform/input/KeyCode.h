#pragma once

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
std::optional<KeyCode> keyCodeFromName(std::string_view name);
std::string_view keyName(KeyCode key);

} // namespace kv
