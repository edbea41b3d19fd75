/*
 * Collects the relative paths of a folder's regular files, sorts them, and feeds each path and its
 * bytes into one hash.
 */
#include "ContentHash.h"

#include "Fnv64.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace kv {

std::string ContentHash::of(const std::filesystem::path& contentDir) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(contentDir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec))
            files.push_back(std::filesystem::relative(it->path(), contentDir, ec));
    if (ec || files.empty())
        return {};
    // Directory iteration has no fixed order, so without sorting the same content could hash
    // differently.
    std::sort(files.begin(), files.end());
    Fnv64 hash;
    std::vector<char> buffer(1 << 16);
    for (const auto& file : files) {
        hash.add(file.generic_string());
        std::ifstream in(contentDir / file, std::ios::binary);
        if (!in)
            return {};
        // The last read comes up short and ends the loop; gcount() gives its true size: 70000
        // bytes arrive as 65536, then 4464.
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            hash.add(buffer.data(), static_cast<std::size_t>(in.gcount()));
        }
    }
    return hash.hex();
}

} // namespace kv
