/*
 * Turns argv into one run mode and that mode's exit status. The constructor registers the options
 * the modes share, bound to fields of shared_; add and setDefaults let modes register their own;
 * run then parses, picks a mode, refuses options that mode does not read, and hands it shared_.
 * setDefaults must come before run, which falls back on window_ or headless_ without a null test.
 * Usage errors give status 2, missing content 1.
 */
#include "CommandLine.h"

#include "ContentLocator.h"
#include "platform/core/DataFolder.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <map>

namespace kv {

// Kept out of the header so that files including it need not pull in CLI11. The owner keys are the
// app's own option pointers, good for as long as the app lives.
struct CommandLine::Parsed {
    CLI::App app{"Korvessa: drone combat. Without options it opens the game in a window.",
                 "korvessa"};
    std::map<const CLI::Option*, const RunMode*> owner; // options a mode added itself
};

CommandLine::CommandLine() : cli_(std::make_unique<Parsed>()) {
    CLI::App& app = cli_->app;
    app.set_version_flag("--version", std::string("korvessa ") + KORVESSA_VERSION);
    // The search comes before --content is declared, because capture_default_str copies the value
    // the field holds at that moment into the help text. A --content on the command line later
    // overwrites the found folder.
    const ContentLocator::Result content = ContentLocator::find(ContentLocator::here());
    shared_.contentDir = content.folder;
    contentMissing_ = content ? std::string() : ContentLocator::notFound(content);
    app.add_flag("--headless", shared_.headless, "Run without a window, on the simulated clock");
    app.add_option("--frames", shared_.frames,
                   "Frames to run (headless demo: 600; window: until closed; screenshot: 1)")
        ->check(wholeNumber(0, 100'000'000))
        ->type_name("N");
    app.add_option("--seed", shared_.seed, "Seed of the random generator")
        ->check(wholeNumber(0, 4'294'967'295))
        ->capture_default_str()
        ->type_name("S");
    app.add_option("--content", shared_.contentDir,
                   "Content folder (default: the installed game's, found from the executable's "
                   "own place, then in $XDG_DATA_DIRS/korvessa)")
        ->capture_default_str()
        ->type_name("DIR");
    app.add_option(
           "--scene", shared_.scene,
           "Scene to open (default: the start-up scene, position 0, which leads to the menu; "
           "VisionRange for --contact-sheet; valid names below)")
        ->type_name("NAME");
    app.add_option("--data-dir", shared_.dataDir,
                   "Folder of the saved progress, log and analytics files")
        ->type_name("DIR");
    app.add_option("--record", shared_.record,
                   "Record the session's inputs into FILE, for --replay (the window always "
                   "keeps the last session's in the data folder)")
        ->type_name("FILE");
    // Called when help is printed, not here: no mode has been added yet while the constructor
    // runs.
    app.footer([this] { return footer(); });
}

CommandLine::~CommandLine() = default;

void CommandLine::adopt(RunMode& mode) {
    // CLI11 lists options in the order they were added, so those past the old count are the
    // mode's. With 9 before and 10 after, only index 9 is noted.
    const std::size_t before = cli_->app.get_options().size();
    mode.addOptions(cli_->app);
    const auto options = cli_->app.get_options();
    for (std::size_t i = before; i < options.size(); ++i)
        cli_->owner[options[i]] = &mode;
}

void CommandLine::add(std::unique_ptr<RunMode> mode) {
    adopt(*mode);
    modes_.push_back(std::move(mode));
}

void CommandLine::setDefaults(std::unique_ptr<RunMode> window, std::unique_ptr<RunMode> headless) {
    adopt(*window);
    adopt(*headless);
    window_ = std::move(window);
    headless_ = std::move(headless);
}

CLI::Validator CommandLine::wholeNumber(long long min, long long max) {
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [min, max, range](std::string& text) -> std::string {
            long long value = 0;
            const char* end = text.data() + text.size();
            // from_chars takes no leading space or plus sign and stops at the first character that
            // is not part of the number, so the test on `at` refuses "12x". Empty text and numbers
            // too big for long long come back as errors.
            auto [at, error] = std::from_chars(text.data(), end, value);
            if (error != std::errc() || at != end || value < min || value > max)
                return "expects a whole number from " + range + ", not '" + text + "'";
            return {};
        },
        ""); // the option's own type name says it
}

std::string CommandLine::listOf(const std::vector<std::string>& names) {
    std::string out;
    // For three names, i = 1 gets a comma (2 is not 3) and i = 2 gets " and " (3 equals 3).
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            out += i + 1 == names.size() ? " and " : ", ";
        out += names[i];
    }
    return out.empty() ? "none" : out;
}

std::string CommandLine::footer() const {
    std::string out = "\nData folder: ";
    if (shared_.dataDir.empty())
        out += DataFolder::resolve().string() +
               " (--data-dir, else $KORVESSA_DATA_DIR, else $XDG_DATA_HOME/korvessa)\n";
    else
        out += shared_.dataDir.string() + " (--data-dir)\n";
    for (const RunMode* mode : {window_.get(), headless_.get()})
        if (mode)
            out += mode->helpNotes(shared_);
    for (const auto& mode : modes_)
        out += mode->helpNotes(shared_);
    return out;
}

int CommandLine::usageError(const std::string& message) const {
    std::cerr << "korvessa: " << message << " (see korvessa --help)\n";
    return 2;
}

int CommandLine::run(int argc, char** argv) {
    CLI::App& app = cli_->app;
    // Success must be caught first, since CLI11 derives it from ParseError; otherwise --help would
    // end as a usage error.
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& done) { // --help, --version
        return app.exit(done);
    } catch (const CLI::ParseError& error) {
        return usageError(error.what());
    }

    std::vector<RunMode*> chosen;
    for (const auto& mode : modes_)
        if (mode->chosen())
            chosen.push_back(mode.get());
    if (chosen.size() > 1)
        return usageError(chosen[0]->title() + " and " + chosen[1]->title() +
                          " cannot run together: pick one");
    RunMode* mode = !chosen.empty()    ? chosen[0]
                    : shared_.headless ? headless_.get()
                                       : window_.get();

    // Every option given must be one the chosen mode reads.
    const std::vector<std::string> reads = mode->sharedOptions();
    for (const CLI::Option* option : app.get_options()) {
        if (option->count() == 0 || option->get_name() == "--help" ||
            option->get_name() == "--version")
            continue;
        auto own = cli_->owner.find(option);
        // An option a mode registered fits only that mode; a shared one must be in its
        // sharedOptions list. For --contact-sheet a.png --frames 5, --frames has no owner and is
        // not in that mode's list, so the run is refused.
        const bool fits = own != cli_->owner.end() ? own->second == mode
                                                   : std::find(reads.begin(), reads.end(),
                                                               option->get_name()) != reads.end();
        if (!fits)
            return usageError(option->get_name() + " does not go with " + mode->title() +
                              ": leave it out");
    }
    // Tested only once the mode is known, as --check-content with a folder of its own needs no
    // located content.
    if (shared_.contentDir.empty() && mode->needsContent()) {
        std::cerr << "korvessa: " << contentMissing_ << "\n";
        return 1;
    }
    if (std::string problem = mode->validate(shared_); !problem.empty())
        return usageError(problem);
    return mode->run(shared_);
}

} // namespace kv
