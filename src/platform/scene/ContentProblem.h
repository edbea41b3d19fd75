#pragma once

#include <string>
#include <vector>

namespace kv {

// One fault in a content file: the file (relative to the content folder), where in it (a
// JSON pointer, or "line L, column C" for text that is not JSON) and what is wrong.
struct ContentProblem {
    std::string file;
    std::string where;
    std::string message;

    // "file: /json/pointer: message" ("file: message" for faults of the whole file)
    std::string text() const { return file + ": " + (where.empty() ? "" : where + ": ") + message; }
};

using ContentProblems = std::vector<ContentProblem>;

} // namespace kv
