/*
 * Picks the folder for the player's files by trying one source after another and stopping at the
 * first that gives a value. resolve() only computes the path, while path() also makes the folder
 * exist.
 */
#include "platform/core/DataFolder.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace kv {

namespace {
std::filesystem::path g_override;

// A variable that is set but empty counts as unset, so the search moves on instead of ending with
// an empty path.
const char* envValue(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

std::filesystem::path homeFolder() {
    if (const char* home = envValue("HOME"))
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return ".";
}
} // namespace

void DataFolder::setOverride(const std::filesystem::path& folder) {
    g_override = folder;
}

std::filesystem::path DataFolder::resolve() {
    if (!g_override.empty())
        return g_override;
    if (const char* dir = envValue("KORVESSA_DATA_DIR"))
        return dir;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = envValue("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "korvessa";
    return homeFolder() / ".local" / "share" / "korvessa";
}

std::filesystem::path DataFolder::path() {
    std::filesystem::path folder = resolve();
    // With an error_code the call reports failure without throwing, and the path is returned even
    // then, so opening a file in it can still fail.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        Log::error("Cannot create the data folder " + folder.string() + ": " + ec.message());
    return folder;
}

} // namespace kv
