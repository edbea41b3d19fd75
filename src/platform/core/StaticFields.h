#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace kv {

// The one table of run values: process-wide values of game classes (a mission's outcome flags
// and counters, the rig's, the enemies' and the reload's), each with its name for scenario
// scripts and its initial value. Each class resets its own values when the game asks for it;
// resetAll is for tests. Declare one in the class body, one line each (see KV_RUN_VALUE below):
//
//   KV_RUN_VALUE(bool, GameOver, false); // GameManager::GameOver, "GameManager.GameOver"
class StaticFields {
public:
    using Pointer = std::variant<int*, float*, bool*, std::string*>;

    // Registers `*value` as "<className>.<field>", reset to `initial`; a name taken twice
    // throws std::logic_error naming it. Returns true, for use in a static initialiser.
    template <class T>
    static bool add(std::string_view className, std::string_view field, T* value, T initial) {
        std::string name = key(className, field);
        auto [it, added] =
            table().emplace(name, Entry{value, [value, initial] { *value = initial; }});
        if (!added)
            throw std::logic_error("The run value " + name + " is declared twice");
        return true;
    }
    static const Pointer* find(std::string_view className, std::string_view field) {
        auto it = table().find(key(className, field));
        return it == table().end() ? nullptr : &it->second.value;
    }
    // Every run value in name order ("GameManager.GameOver", ...).
    template <class F> static void forEach(F&& visit) {
        for (const auto& [name, entry] : table())
            visit(name, entry.value);
    }
    // Every run value back to its initial value (between tests).
    static void resetAll() {
        for (auto& [name, entry] : table())
            entry.reset();
    }

private:
    struct Entry {
        Pointer value;
        std::function<void()> reset;
    };
    static std::string key(std::string_view c, std::string_view f) {
        return std::string(c) + "." + std::string(f);
    }
    static std::map<std::string, Entry, std::less<>>& table() {
        static std::map<std::string, Entry, std::less<>> t;
        return t;
    }
};

} // namespace kv

// In the body of a class declared with KV_COMPONENT: `static inline Type name = initial;`,
// registered in the run-value table as "<Class>.<name>" and reset to `initial` by resetAll.
#define KV_RUN_VALUE(Type, name, initial)                                                          \
    static inline Type name = initial;                                                             \
    [[maybe_unused]] static inline const bool kvRunValue_##name =                                  \
        ::kv::StaticFields::add<Type>(kvClassName, #name, &name, initial)
