/*
 * Takes a recording's path from the command line, insists on headless mode, and hands the file
 * with the content and data folders to the session player, whose status becomes the result.
 */
#include "ReplayMode.h"

#include "RunGuard.h"
#include "SessionPlayer.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace kv {

void ReplayMode::addOptions(CLI::App& cli) {
    cli.add_option("--replay", file_,
                   "Play a recorded session (--record, or last-session.replay in the data "
                   "folder) back headless and print its end state")
        ->type_name("FILE");
}

std::string ReplayMode::validate(const Shared& shared) {
    if (!shared.headless)
        return "--replay plays back without a window: add --headless";
    // An empty string means the options are acceptable.
    return {};
}

int ReplayMode::run(const Shared& shared) {
    SessionPlayer::Options o;
    o.file = file_;
    o.contentDir = shared.contentDir;
    o.dataDir = shared.dataDir;
    // The game's warnings and errors go to standard error; the rest stays in the log file.
    auto guard = RunGuard::start();
    o.logToStderr = false;
    // The callback holds a plain pointer, so the guard has to outlive the playback call below.
    o.alive = [g = guard.get()] { g->alive(); };
    const int status = SessionPlayer::run(o, std::cout, std::cerr);
    guard->stop();
    return status;
}

} // namespace kv
