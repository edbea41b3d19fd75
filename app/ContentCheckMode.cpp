/*
 * Offers the content check as a run mode; a folder given with the option wins over the shared
 * content folder.
 */
#include "ContentCheckMode.h"

#include "ContentCheck.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace kv {

void ContentCheckMode::addOptions(CLI::App& cli) {
    option_ = cli.add_option("--check-content", dir_,
                             "Check every scene and template of the content folder (default: "
                             "--content) and end")
                  ->expected(0, 1)
                  ->type_name("[DIR]");
}

// Counts the option itself, since --check-content may stand without a folder. addOptions must have
// run, or option_ is still null.
bool ContentCheckMode::chosen() const {
    return option_->count() > 0;
}

int ContentCheckMode::run(const Shared& shared) {
    return ContentCheck::report(dir_.empty() ? shared.contentDir : std::filesystem::path(dir_),
                                std::cout, std::cerr);
}

} // namespace kv
