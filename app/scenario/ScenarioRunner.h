#pragma once

#include "ScenarioScript.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace kv {
class GameHost;
class UiTestDriver;
} // namespace kv

namespace kv::scenario {

class ScenarioDevice;
class ScenarioExpectations;
class ScenarioObjects;
class ScenarioServices;

// Plays a scenario script against a running game on the simulated clock (60 frames per
// second) and checks its expectations. Commands are listed in docs/scenarios.md. While it
// lives, the process plays on the fixed device of ScenarioDevice.
class ScenarioRunner {
public:
    explicit ScenarioRunner(GameHost& host);
    ~ScenarioRunner();

    // Checks the shape of every line first (ScenarioSyntax), so a bad line fails before the
    // game runs a frame; then runs every line, stopping at the first that fails. The failure
    // (file, line, text and reason) goes to `err`; `print` lines and the pass summary to `out`.
    // True when every expectation held.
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
    std::string click(const std::vector<std::string>& w);
    std::string tapObject(const std::vector<std::string>& w);
    std::string activate(const std::vector<std::string>& w);
    std::string move(const std::vector<std::string>& w);
    std::string send(const std::vector<std::string>& w);
    std::string application(const std::vector<std::string>& w);
    std::string print(const ScenarioLine& line);

    void frames(int count);

    GameHost& host_;
    std::unique_ptr<UiTestDriver> driver_;
    std::unique_ptr<ScenarioObjects> objects_;
    std::unique_ptr<ScenarioExpectations> expectations_;
    std::unique_ptr<ScenarioDevice> device_;
    std::unique_ptr<ScenarioServices> services_; // made when a script first uses it
    std::filesystem::path scriptFolder_;
    std::string fileName_;
    std::ostream* out_ = nullptr;
    // As the front end starts: focused, not in the background.
    bool focused_ = true;
    bool paused_ = false;
};

} // namespace kv::scenario
