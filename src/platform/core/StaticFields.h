#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace kv {

// Process-wide values of game classes (a mission's outcome flags and counters), named
// so scripted runs can set and check them: StaticFields::add("GameManager", "GameOver", &GameOver).
class StaticFields {
public:
    using Pointer = std::variant<int*, float*, bool*, std::string*>;

    static void add(std::string className, std::string field, Pointer value) {
        table()[key(className, field)] = value;
    }
    static const Pointer* find(std::string_view className, std::string_view field) {
        auto it = table().find(key(className, field));
        return it == table().end() ? nullptr : &it->second;
    }

private:
    static std::string key(std::string_view c, std::string_view f) {
        return std::string(c) + "." + std::string(f);
    }
    static std::map<std::string, Pointer, std::less<>>& table() {
        static std::map<std::string, Pointer, std::less<>> t;
        return t;
    }
};

} // namespace kv
