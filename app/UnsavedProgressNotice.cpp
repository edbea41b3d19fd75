/*
 * Asks the store for its write problem as each frame ends. told_ stays set while a problem lasts,
 * even if its text changes, and clears when there is none, so the next failure is announced again.
 */
#include "UnsavedProgressNotice.h"

#include "platform/store/Prefs.h"
#include "platform/ui/GUI.h"

#include <iostream>

namespace kv {

UnsavedProgressNotice::UnsavedProgressNotice(std::ostream& err) : err_(err) {}

UnsavedProgressNotice::UnsavedProgressNotice() : UnsavedProgressNotice(std::cerr) {}

void UnsavedProgressNotice::endFrame() {
    Store* store = Prefs::store();
    const std::string problem = store ? store->writeProblem() : std::string();
    if (problem.empty()) {
        told_ = false;
        return;
    }
    if (told_)
        return;
    told_ = true;
    const std::string text = "Progress cannot be saved: " + problem;
    err_ << "korvessa: " << text << std::endl;
    GUI::showNotice(text, kSeconds);
}

} // namespace kv
