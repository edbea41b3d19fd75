#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace kv {

// One way to run `korvessa` (the window, a scenario, the content check, ...). A new mode is a
// class of its own added to the command line in main.cpp: it adds the options that are its
// own, says which shared options it reads, and runs. An option the chosen mode does not read
// is refused instead of being silently ignored.
class RunMode {
public:
    // The options every mode may read; which ones a mode reads is its `sharedOptions()`.
    struct Shared {
        std::filesystem::path contentDir;
        std::filesystem::path dataDir; // empty: the usual data folder
        std::uint32_t seed = 1;
        int frames = -1; // below 0: not given, the mode's own default
        bool headless = false;
        std::string scene;            // empty: the mode's own default
        std::filesystem::path record; // empty: not asked for
    };

    virtual ~RunMode() = default;

    // For messages: "the scenario runner".
    virtual std::string title() const = 0;
    virtual void addOptions(CLI::App& cli) = 0;
    // True when the parsed command line asks for this mode (its own option was given).
    virtual bool chosen() const = 0;
    // Shared options it reads, by their long name ("--seed").
    virtual std::vector<std::string> sharedOptions() const = 0;
    // Whether this run needs the content folder (found, or named by --content); by default
    // when it reads --content.
    virtual bool needsContent() const {
        const auto reads = sharedOptions();
        for (const std::string& name : reads)
            if (name == "--content")
                return true;
        return false;
    }
    // After parsing, before running: a usage problem as one line ("--scene: no scene 'X';
    // valid: ..."), or empty when the values are fine.
    virtual std::string validate(const Shared& shared) {
        (void)shared;
        return {};
    }
    // Lines for the end of --help (valid values, keys), given the content folder in use.
    virtual std::string helpNotes(const Shared& shared) const {
        (void)shared;
        return {};
    }
    // The process exit status.
    virtual int run(const Shared& shared) = 0;
};

} // namespace kv
