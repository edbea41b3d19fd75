/*
 * Adds the window's own options, checks scene and filter names, and starts WindowedGame. The
 * parser writes into options_, and run() completes a copy of it with the shared values.
 * sceneNames() and filterNames() feed both the checks and the help text, so the names accepted and
 * the names listed agree. addOptions() must come before run(), which uses the option pointers it
 * sets.
 */
#include "WindowMode.h"

#include "CommandLine.h"
#include "DemoScene.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/ImageFilter.h"
#include "platform/scene/SceneList.h"

#include <CLI/CLI.hpp>

#include <algorithm>

namespace kv {

void WindowMode::addOptions(CLI::App& cli) {
    cli.add_option("--screenshot", options_.screenshot,
                   "Write a PNG of the window after --frames frames and end (offscreen, no "
                   "display needed)")
        ->type_name("FILE");
    // The option object is kept so that run() can ask whether it was given; the number alone
    // cannot tell a default from the same value typed in.
    width_ = cli.add_option("--width", options_.width,
                            "Window width in pixels (default: the last window's)")
                 ->type_name("PX")
                 ->check(CommandLine::wholeNumber(16, 16384))
                 ->capture_default_str();
    height_ = cli.add_option("--height", options_.height,
                             "Window height in pixels (default: the last window's)")
                  ->type_name("PX")
                  ->check(CommandLine::wholeNumber(16, 16384))
                  ->capture_default_str();
    cli.add_option("--filter", options_.filters,
                   "Image filter class for the main camera, repeatable (valid names below)")
        ->type_name("KIND");
}

std::vector<std::string> WindowMode::sceneNames(const std::filesystem::path& contentDir) {
    // The demo is added by hand and comes first, so its name is accepted even when the scene list
    // has no entries.
    std::vector<std::string> names{DemoScene::kName};
    ContentProblems ignored; // the content check reports them
    const SceneList list = SceneList::read(contentDir, ignored);
    for (const SceneEntry& entry : list.entries())
        names.push_back(entry.name);
    return names;
}

std::vector<std::string> WindowMode::filterNames() {
    std::vector<std::string> names;
    // Walks the registered types, so a new filter class shows up without a list to maintain here.
    // The base class is skipped, leaving only its subclasses to pick from.
    for (const TypeInfo* type : TypeInfo::all())
        if (type != &ImageFilter::staticType() && type->isA(ImageFilter::staticType()))
            names.push_back(type->name());
    return names;
}

std::string WindowMode::validateScene(const Shared& shared) {
    // Empty means no scene was asked for, which leaves the choice to the mode's default.
    if (shared.scene.empty())
        return {};
    const auto scenes = sceneNames(shared.contentDir);
    if (std::find(scenes.begin(), scenes.end(), shared.scene) == scenes.end())
        return "--scene: no scene '" + shared.scene + "'; valid: " + CommandLine::listOf(scenes);
    return {};
}

std::string WindowMode::validate(const Shared& shared) {
    // One problem is reported at a time, the scene before the filters.
    if (std::string problem = validateScene(shared); !problem.empty())
        return problem;
    const auto filters = filterNames();
    // Names must match exactly, including case, and the first unknown one ends the check.
    for (const std::string& filter : options_.filters)
        if (std::find(filters.begin(), filters.end(), filter) == filters.end())
            return "--filter: no image filter '" + filter +
                   "'; valid: " + CommandLine::listOf(filters);
    return {};
}

std::string WindowMode::helpNotes(const Shared& shared) const {
    return "\nKeys in the window:\n"
           "  F11 full screen; arrows or Tab / Shift+Tab move between buttons, Enter presses,\n"
           "  Escape goes back; the mouse is a finger (drag to pan the drone).\n"
           "  Gamepad: left stick pans the drone, A presses, B goes back, the shoulder buttons\n"
           "  switch weapons (Q and E on the keyboard).\n"
           "\n--scene: " +
           CommandLine::listOf(sceneNames(shared.contentDir)) +
           "\n--filter: " + CommandLine::listOf(filterNames()) + "\n";
}

int WindowMode::run(const Shared& shared) {
    WindowedGame::Options o = options_;
    o.contentDir = shared.contentDir;
    o.dataDir = shared.dataDir;
    o.seed = shared.seed;
    o.scene = shared.scene;
    // Frames not given arrive as -1 and are passed on as 0.
    o.frames = std::max(shared.frames, 0);
    // Either option alone counts as a given size; the other side then keeps the default in
    // options_.
    o.sizeGiven = width_->count() > 0 || height_->count() > 0;
    o.record = shared.record;
    return WindowedGame::run(o);
}

} // namespace kv
