#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace kv {

// How long a process-wide value of a game class keeps what was written to it.
enum class Lifetime {
    Mission, // back to its initial value when a mission starts (the mission controller's start)
    Run,     // back to its initial value when a game host starts or a test starts afresh
    Process, // never reset: handlers installed at registration, notification channels, caches
};

// The one table of process-wide values of game classes (a mission's outcome flags and counters,
// the stop flags, the single instances, the ad manager's class-level state), each with its name
// for scenario scripts, its lifetime and its initial value. Declare one in the class body, one
// line each, the lifetime in the macro's name (see below):
//
//   KV_MISSION_VALUE(bool, GameOver, false); // GameManager::GameOver, "GameManager.GameOver"
//   KV_RUN_VALUE(bool, StopAll, false);      // EnemyAI::StopAll, reset with the run
//
// A class may still write its values at its own moments (an enemy clears StopAll when it
// starts); the lifetime says when they are set back whatever the classes do.
class StaticFields {
public:
    // The values scripts can read and write; values of other types are in the table for their
    // lifetime only.
    using Pointer = std::variant<int*, float*, bool*, std::string*>;

    // Registers `*value` as "<className>.<field>", reset to `initial` with its lifetime; a name
    // taken twice throws std::logic_error naming it. Returns true, for a static initialiser.
    template <class T>
    static bool add(std::string_view className, std::string_view field, Lifetime lifetime, T* value,
                    T initial) {
        return enter(className, field, lifetime, pointerOf(value),
                     [value, initial] { *value = initial; });
    }
    template <class T>
    static bool add(std::string_view className, std::string_view field, T* value, T initial) {
        return add(className, field, Lifetime::Run, value, std::move(initial));
    }
    // A value kept for the process (no reset), named for the table.
    template <class T>
    static bool keep(std::string_view className, std::string_view field, T* value) {
        return enter(className, field, Lifetime::Process, pointerOf(value), nullptr);
    }

    static const Pointer* find(std::string_view className, std::string_view field) {
        auto it = table().find(key(className, field));
        return it == table().end() || !it->second.scriptable ? nullptr : &it->second.value;
    }
    // Every process-wide value a script can name, in name order ("GameManager.GameOver", ...).
    template <class F> static void forEach(F&& visit) {
        for (const auto& [name, entry] : table())
            if (entry.scriptable)
                visit(name, entry.value);
    }
    // Every value of `lifetime` back to its initial value (Process values have none).
    static void reset(Lifetime lifetime) {
        for (auto& [name, entry] : table())
            if (entry.lifetime == lifetime && entry.reset)
                entry.reset();
    }
    // A run starts afresh: the Mission and Run values (a game host, a test fixture).
    static void resetAll() {
        reset(Lifetime::Mission);
        reset(Lifetime::Run);
    }

    struct Declared {
        std::string name; // "<class>.<field>"
        Lifetime lifetime;
    };
    // Every declared value, by name.
    static std::vector<Declared> declared() {
        std::vector<Declared> out;
        for (const auto& [name, entry] : table())
            out.push_back({name, entry.lifetime});
        return out;
    }

private:
    struct Entry {
        Pointer value;
        bool scriptable = false;
        Lifetime lifetime = Lifetime::Run;
        std::function<void()> reset;
    };
    template <class T> static std::pair<Pointer, bool> pointerOf(T* value) {
        if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> ||
                      std::is_same_v<T, bool> || std::is_same_v<T, std::string>)
            return {Pointer(value), true};
        else
            return {Pointer(static_cast<int*>(nullptr)), false};
    }
    static bool enter(std::string_view className, std::string_view field, Lifetime lifetime,
                      std::pair<Pointer, bool> pointer, std::function<void()> reset) {
        std::string name = key(className, field);
        auto [it, added] =
            table().emplace(name, Entry{pointer.first, pointer.second, lifetime, std::move(reset)});
        if (!added)
            throw std::logic_error("The run value " + name + " is declared twice");
        return true;
    }
    static std::string key(std::string_view c, std::string_view f) {
        return std::string(c) + "." + std::string(f);
    }
    static std::map<std::string, Entry, std::less<>>& table() {
        static std::map<std::string, Entry, std::less<>> t;
        return t;
    }
};

} // namespace kv

// In a class body: `static inline Type name = initial;`, registered as "<owner>.<name>" with
// its lifetime. `owner` is the name scripts use; the class's own kvClassName (KV_COMPONENT)
// unless the value lives in a holder of the game base under its user's name.
#define KV_STATIC_VALUE(owner, lifetime, Type, name, initial)                                      \
    static inline Type name = initial;                                                             \
    [[maybe_unused]] static inline const bool kvStaticValue_##name =                               \
        ::kv::StaticFields::add<Type>(owner, #name, ::kv::Lifetime::lifetime, &name, initial)

// Reset when a mission starts.
#define KV_MISSION_VALUE(Type, name, initial)                                                      \
    KV_STATIC_VALUE(kvClassName, Mission, Type, name, initial)
// Reset when a game host or a test starts afresh.
#define KV_RUN_VALUE(Type, name, initial) KV_STATIC_VALUE(kvClassName, Run, Type, name, initial)
// Kept for the process: value-initialised, set at registration or first use and never reset
// (also for types without assignment, such as notification channels).
#define KV_PROCESS_VALUE_OF(owner, Type, name)                                                     \
    static inline Type name{};                                                                     \
    [[maybe_unused]] static inline const bool kvStaticValue_##name =                               \
        ::kv::StaticFields::keep<Type>(owner, #name, &name)
#define KV_PROCESS_VALUE(Type, name) KV_PROCESS_VALUE_OF(kvClassName, Type, name)
