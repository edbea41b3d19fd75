#pragma once

#include "ScenarioScript.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace kv {
class GameHost;
class GameObject;
class UiTestDriver;
} // namespace kv

namespace kv::scenario {

class ScenarioServices;

// Plays a scenario script against a running game on the simulated clock (60 frames per
// second) and checks its expectations. Commands are listed in docs/scenarios.md.
class ScenarioRunner {
public:
    explicit ScenarioRunner(GameHost& host);
    ~ScenarioRunner();

    // Runs every line; stops at the first that fails. The failure (file, line, text and
    // reason) goes to `err`, the pass summary to `out`. True when every expectation held.
    bool run(const ScenarioScript& script, const std::string& fileName, std::ostream& out,
             std::ostream& err);

private:
    // Empty when the line passed, else why it failed.
    std::string execute(const ScenarioLine& line);
    std::string store(const std::vector<std::string>& w);
    std::string load(const std::vector<std::string>& w);
    std::string input(const std::vector<std::string>& w);
    std::string call(const std::vector<std::string>& w);
    std::string setField(const std::vector<std::string>& w);
    std::string setStatic(const std::vector<std::string>& w);
    std::string expect(const std::vector<std::string>& w);
    std::string expectStore(const std::vector<std::string>& w);
    std::string expectLog(const std::vector<std::string>& w, bool present);
    std::string expectField(const std::vector<std::string>& w);
    std::string expectStatic(const std::vector<std::string>& w);
    std::string expectAnalytics(const std::vector<std::string>& w);
    std::string expectTagged(const std::vector<std::string>& w);
    std::string expectPosition(const std::vector<std::string>& w);
    std::string tapObject(const std::vector<std::string>& w);

    // A name, or a path of names from a scene root ("Canvas/PausePanel/Resume").
    GameObject* findObject(const std::string& nameOrPath) const;
    void frames(int count);

    GameHost& host_;
    std::unique_ptr<UiTestDriver> driver_;
    std::unique_ptr<ScenarioServices> services_; // made when a script first uses it
    std::filesystem::path scriptFolder_;
    std::size_t logMark_ = 0; // log lines before this one were already looked at
};

} // namespace kv::scenario
