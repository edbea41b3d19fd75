#pragma once

#include <string>
#include <vector>

namespace kv::scenario {

// The shape of every scenario command (docs/scenarios.md): which words it takes, which of them
// are numbers, flags or names of a fixed set, and which component and key names exist. The
// runner checks every line before it plays the first, so a mistyped line late in a long script
// is reported at once; what only the running game can tell (objects, fields, scenes) is checked
// when the line runs.
class ScenarioSyntax {
public:
    // Empty when the words form a command, else why not (the command's usage, or the word that
    // does not fit and why).
    static std::string check(const std::vector<std::string>& words);
};

} // namespace kv::scenario
