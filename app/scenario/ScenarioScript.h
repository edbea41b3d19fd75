#pragma once

#include <string>
#include <vector>

namespace kv::scenario {

// One command line of a scenario script, split into words. A word in double quotes
// keeps its spaces (\" and \\ escape inside it, \n is a line break).
struct ScenarioLine {
    int number = 0;   // 1-based line in the file
    std::string text; // the line as written, for failure messages
    std::vector<std::string> words;
};

struct ScenarioScript {
    std::vector<ScenarioLine> lines;
    std::string error; // non-empty when the text could not be read

    static ScenarioScript parse(const std::string& text);
    static ScenarioScript load(const std::string& path);
};

} // namespace kv::scenario
