#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kv {
class World;
} // namespace kv

namespace kv::test {

// What a player could notice of a running game, gathered without knowing any button, so that
// the end of a run with a press can be set against the end of the same run without it:
// - the scene, the clock's speed, the master volume, the quality level, the ambient light;
// - which objects exist and show, and every field of every component (texts, pictures,
//   colours, fills, toggles, references), each object's place;
// - the process-wide values of the game classes;
// - and, since `begin`: store values changed, sounds started, calls and routines queued,
//   addresses opened, scene loads, a quit asked for.
// The click every button makes is feedback on the press, not an effect, and is left out.
class PressEffects {
public:
    using Observation = std::map<std::string, std::string>;
    static constexpr const char* kPressClick = "click";

    // Watches the installed store and sound output until destroyed.
    PressEffects();
    ~PressEffects();
    PressEffects(const PressEffects&) = delete;
    PressEffects& operator=(const PressEffects&) = delete;

    // Starts a run: forgets what happened so far.
    void begin(World& world);
    Observation observe(World& world) const;

    // The keys whose values differ, or that only one of the two has.
    static std::vector<std::string> differences(const Observation& a, const Observation& b);

private:
    class WatchedStore;
    class WatchedSound;
    std::unique_ptr<WatchedStore> store_;
    std::shared_ptr<WatchedSound> sound_;
    std::vector<std::string> opened_;
    std::uint64_t invokesAtBegin_ = 0;
    std::uint64_t routinesAtBegin_ = 0;
    int sceneAtBegin_ = 0;
};

} // namespace kv::test
