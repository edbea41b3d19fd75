/*
 * Binds the --mission-sheet option to a path and hands it, with the shared content folder and
 * seed, to MissionSheet; a non-empty path marks the mode as chosen.
 */
#include "MissionSheetMode.h"

#include "MissionSheet.h"

#include <CLI/CLI.hpp>

namespace kv {

void MissionSheetMode::addOptions(CLI::App& cli) {
    cli.add_option("--mission-sheet", file_,
                   "Write one PNG of every mission's opening view, labelled with its index, "
                   "name and level script, and end (in a data folder of its own)")
        ->type_name("FILE");
}

int MissionSheetMode::run(const Shared& shared) {
    return MissionSheet::run({shared.contentDir, file_, shared.seed});
}

} // namespace kv
