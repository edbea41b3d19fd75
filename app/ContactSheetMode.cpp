/*
 * Offers the contact sheet as a run mode, with its scene checked by the window mode's rule.
 */
#include "ContactSheetMode.h"

#include "ContactSheet.h"
#include "WindowMode.h"

#include <CLI/CLI.hpp>

namespace kv {

void ContactSheetMode::addOptions(CLI::App& cli) {
    cli.add_option("--contact-sheet", file_,
                   std::string("Write one PNG of the scene in every vision mode (default scene ") +
                       ContactSheet::kDefaultScene + ") and end")
        ->type_name("FILE");
}

std::string ContactSheetMode::validate(const Shared& shared) {
    return WindowMode::validateScene(shared);
}

int ContactSheetMode::run(const Shared& shared) {
    // The values fill ContactSheet::Options by position, so their order must follow the order of
    // its fields.
    return ContactSheet::run({shared.contentDir, shared.dataDir, file_, shared.scene, shared.seed});
}

} // namespace kv
