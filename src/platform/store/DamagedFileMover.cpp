/*
 * Renames a damaged file, and the side files that belong to it, to a name not yet in use. The main
 * file goes first, so if it cannot be moved its companions stay beside it.
 */
#include "platform/store/DamagedFileMover.h"

#include <ctime>
#include <string>

namespace kv {

namespace fs = std::filesystem;

namespace {
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file.string() + suffix);
}

// Two damages within one second must not overwrite the first kept copy.
fs::path freeName(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + utcStamp();
    fs::path name = base;
    // Tries the plain name, then -1, -2 and so on. A side file left under a name also rules it
    // out, because a rename replaces an existing target.
    for (int n = 1; fs::exists(name) || fs::exists(withSuffix(name, "-wal")); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}
} // namespace

fs::path DamagedFileMover::moveAside(const fs::path& file, std::error_code& ec) {
    const fs::path target = freeName(file);
    fs::rename(file, target, ec);
    if (ec)
        return {};
    for (const char* suffix : kCompanions) {
        const fs::path companion = withSuffix(file, suffix);
        // Files without companions, such as plain JSON, pass through with ec still clear.
        if (fs::exists(companion))
            fs::rename(companion, withSuffix(target, suffix), ec);
        if (ec)
            return {};
    }
    return target;
}

} // namespace kv
