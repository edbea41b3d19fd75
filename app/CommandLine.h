#pragma once

#include "RunMode.h"

#include <memory>
#include <string>
#include <vector>

namespace CLI {
class Validator;
}

namespace kv {

// The `korvessa` command line: the shared options, the run modes and the rules between them.
// Usage errors end with status 2 and one line on standard error saying what was wrong and how
// to mend it; --help and --version end with 0.
class CommandLine {
public:
    CommandLine();
    ~CommandLine();

    // A mode chosen by its own options. Modes exclude each other.
    void add(std::unique_ptr<RunMode> mode);
    // The modes that run when no other is chosen, with and without --headless.
    void setDefaults(std::unique_ptr<RunMode> window, std::unique_ptr<RunMode> headless);

    int run(int argc, char** argv);

    // A check for whole-number options that names the option's range in plain digits.
    static CLI::Validator wholeNumber(long long min, long long max);
    // "a, b and c".
    static std::string listOf(const std::vector<std::string>& names);

private:
    struct Parsed;
    // Adds the mode's options and notes them as its own.
    void adopt(RunMode& mode);
    std::string footer() const;
    int usageError(const std::string& message) const;

    std::unique_ptr<Parsed> cli_;
    RunMode::Shared shared_;
    std::vector<std::unique_ptr<RunMode>> modes_;
    std::unique_ptr<RunMode> window_, headless_;
    std::string contentMissing_; // why no content folder was found, when none was
};

} // namespace kv
