#pragma once

#include <filesystem>
#include <system_error>

namespace kv {

// Keeps a damaged database for inspection instead of deleting it: renames <file> to
// <file>.corrupt-<UTC time> and its -wal, -shm and -journal companions to the same name plus
// their suffix, so the kept set still opens as one database.
class DamagedFileMover {
public:
    // Returns the new name of the main file; on failure ec is set and nothing is overwritten.
    static std::filesystem::path moveAside(const std::filesystem::path& file, std::error_code& ec);
};

} // namespace kv
