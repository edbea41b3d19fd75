#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace kv {

// The small files of the data folder (settings, records, caches): read without ever throwing,
// whatever stands at the name (a directory, a device, a file that is far too large), and
// written whole or not at all, so a full disk never replaces a good file by a truncated one.
class DataFile {
public:
    enum class Status {
        Read,       // `text` holds the whole file
        Missing,    // nothing at the name
        NotAFile,   // a directory or a device stands at the name (`problem` says which)
        Unreadable, // no permission, an I/O error (`problem` says which)
        TooLarge,   // more than the caller's bound
    };
    struct Contents {
        Status status = Status::Missing;
        std::string text;
        std::string problem; // for log lines: "is a directory", "is larger than 1048576 bytes"
        bool ok() const { return status == Status::Read; }
        // What stands there cannot be the file it should be (kept aside by callers that
        // rewrite it); not so for a file that only cannot be read now.
        bool damaged() const { return status == Status::NotAFile || status == Status::TooLarge; }
    };

    static Contents read(const std::filesystem::path& file, std::size_t maxBytes);

    // Writes `text` to a fresh temporary file beside `file`, checks that every byte reached the
    // disk, and renames it over `file`. On any failure the temporary file is removed, `file`
    // is left as it was, and the reason is returned; empty when the file was written.
    static std::string write(const std::filesystem::path& file, std::string_view text);
};

} // namespace kv
