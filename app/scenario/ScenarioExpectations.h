#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kv {
class GameHost;
}

namespace kv::scenario {

class ScenarioObjects;

// The `expect ...` lines of a scenario script (docs/scenarios.md): each reads the running game
// (store, objects and components, process-wide values, log, analytics, pending reminders, the
// quit request) and says why it does not hold.
class ScenarioExpectations {
public:
    ScenarioExpectations(GameHost& host, const ScenarioObjects& objects);

    // Empty when the expectation holds, else why not. The words have the shape ScenarioSyntax
    // checks.
    std::string check(const std::vector<std::string>& words);

private:
    std::string store(const std::vector<std::string>& w, double tolerance);
    std::string log(const std::vector<std::string>& w, bool present, bool ordered);
    std::string text(const std::vector<std::string>& w);
    std::string active(const std::vector<std::string>& w);
    std::string enabled(const std::vector<std::string>& w);
    std::string gone(const std::vector<std::string>& w);
    std::string playing(const std::vector<std::string>& w);
    std::string scene(const std::vector<std::string>& w);
    std::string field(const std::vector<std::string>& w, double tolerance);
    std::string staticValue(const std::vector<std::string>& w, double tolerance);
    std::string tagged(const std::vector<std::string>& w);
    std::string position(const std::vector<std::string>& w, double tolerance);
    std::string analytics(const std::vector<std::string>& w, double tolerance);
    std::string notification(const std::vector<std::string>& w, double tolerance, bool present);
    std::string quit(const std::vector<std::string>& w);

    GameHost& host_;
    const ScenarioObjects& objects_;
    std::size_t logMark_ = 0; // log lines before this one were already looked at
};

} // namespace kv::scenario
