/*
 * Looks for a folder holding scenes.json and remembers the places tried. here gathers the facts of
 * this process, find tests folders in order from those facts and stops at the first match, and
 * notFound words the failure from the places looked in. An executable that cannot be read is an
 * empty path, and find then goes straight to the XDG folders.
 */
#include "ContentLocator.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <system_error>

namespace kv {

namespace {
bool holdsContent(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error_code form makes a missing or unreadable folder count as no content instead of
    // throwing.
    return std::filesystem::is_regular_file(folder / "scenes.json", ec);
}

// Whether `inner` is `outer` or lies below it, once both are made absolute and plain.
bool within(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    std::error_code ec;
    const auto a = std::filesystem::weakly_canonical(inner, ec);
    const auto b = std::filesystem::weakly_canonical(outer, ec);
    if (a.empty() || b.empty())
        return false;
    // Compares whole path parts, so /src/build2 is not within /src/build, though its text starts
    // the same.
    auto [ai, bi] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    (void)ai;
    return bi == b.end() || (std::next(bi) == b.end() && bi->empty()); // "build/" ends in ""
}
} // namespace

ContentLocator::Result ContentLocator::find(const Where& where) {
    Result r;
    auto tryFolder = [&r](const std::filesystem::path& folder) {
        r.looked.push_back(folder);
        if (holdsContent(folder))
            r.folder = folder;
        return !r.folder.empty();
    };
    const std::filesystem::path bin = where.executable.parent_path();
    // Started from its build tree: the content it was built with, not an installed copy.
    if (!where.executable.empty() && !where.buildTree.empty() &&
        within(where.executable, where.buildTree) && tryFolder(where.sourceContent))
        return r;
    // For example, /usr/bin with ../share/korvessa becomes /usr/share/korvessa.
    if (!where.executable.empty() && tryFolder((bin / where.installedRelative).lexically_normal()))
        return r;
    std::string dirs =
        where.xdgDataDirs.empty() ? "/usr/local/share/:/usr/share/" : where.xdgDataDirs;
    // For "/a:/b" (size 5) the entries start at 0 and 3, then at = 6 ends the loop. With no colon
    // left, find gives npos and min cuts it to the size.
    for (std::size_t at = 0; at <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', at), dirs.size());
        const std::filesystem::path dir = dirs.substr(at, end - at);
        at = end + 1;
        if (dir.empty() || dir.is_relative()) // the XDG rules ignore relative entries
            continue;
        if (tryFolder((dir / "korvessa").lexically_normal()))
            return r;
    }
    return r;
}

ContentLocator::Where ContentLocator::here() {
    Where w;
    std::error_code ec;
    w.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    w.buildTree = KORVESSA_BUILD_DIR;
    w.sourceContent = KORVESSA_CONTENT_DIR;
    w.installedRelative = KORVESSA_INSTALLED_CONTENT;
    if (const char* dirs = std::getenv("XDG_DATA_DIRS"))
        w.xdgDataDirs = dirs;
    return w;
}

std::string ContentLocator::notFound(const Result& result) {
    std::string places;
    for (std::size_t i = 0; i < result.looked.size(); ++i) {
        if (i > 0)
            places += i + 1 == result.looked.size() ? " and " : ", ";
        places += result.looked[i].string();
    }
    return "no game content found; looked in " + (places.empty() ? "no folder" : places) +
           " (a content folder holds scenes.json): install the game again, or give --content DIR";
}

} // namespace kv
