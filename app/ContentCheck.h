#pragma once

#include "platform/scene/ContentProblem.h"

#include <filesystem>
#include <iosfwd>

namespace kv {

// `korvessa --check-content [DIR]`: loads the scene list, every scene file (listed or under
// scenes/) and every template file of the content folder in a world of its own, resolving
// every reference, without running any component.
class ContentCheck {
public:
    static ContentProblems run(const std::filesystem::path& root);
    // Prints each problem as "file: /json/pointer: message" to `err` (the all-clear to `out`);
    // returns the exit status (1 when there is any problem).
    static int report(const std::filesystem::path& root, std::ostream& out, std::ostream& err);
};

} // namespace kv
