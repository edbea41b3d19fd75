/*
 * Reads a file whole under a size limit and replaces a file whole, reporting problems as text
 * rather than by exceptions of its own. read sorts failures into statuses, so a caller can tell an
 * absent file from an unreadable or oversized one. write fills a temporary file and renames it
 * over the target, so a reader sees the old contents or the new. Fd closes the descriptor on each
 * early return.
 */
#include "platform/store/DataFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace {
std::string reason(int error) {
    return std::strerror(error);
}

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0)
            ::close(fd);
    }
};
} // namespace

DataFile::Contents DataFile::read(const std::filesystem::path& file, std::size_t maxBytes) {
    Contents c;
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang before the file type
    // can be checked.
    Fd in{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (in.fd < 0) {
        if (errno == ENOENT)
            return c;
        c.status = Status::Unreadable;
        c.problem = "cannot be opened: " + reason(errno);
        return c;
    }
    struct stat st {};
    // Asked of the open descriptor, so the answer is about the very file that is read below.
    if (::fstat(in.fd, &st) != 0) {
        c.status = Status::Unreadable;
        c.problem = "cannot be examined: " + reason(errno);
        return c;
    }
    if (S_ISDIR(st.st_mode)) {
        c.status = Status::NotAFile;
        c.problem = "is a directory, not a file";
        return c;
    }
    if (!S_ISREG(st.st_mode)) {
        c.status = Status::NotAFile;
        c.problem = "is not a regular file";
        return c;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        c.status = Status::TooLarge;
        c.problem = "is larger than " + std::to_string(maxBytes) + " bytes (" +
                    std::to_string(st.st_size) + ")";
        return c;
    }
    // One byte more than allowed tells a file that grew since fstat.
    std::string text(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == text.size()) {
            if (text.size() > maxBytes)
                break;
            // With a limit of 100 and a file of 10 bytes the buffer starts at 11, then grows to
            // 23, and stops at 101. A full buffer of 101 proves the file too large.
            text.resize(std::min(maxBytes + 1, text.size() * 2 + 1));
        }
        const ssize_t n = ::read(in.fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            c.status = Status::Unreadable;
            c.problem = "cannot be read: " + reason(errno);
            return c;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    if (done > maxBytes) {
        c.status = Status::TooLarge;
        c.problem = "is larger than " + std::to_string(maxBytes) + " bytes";
        return c;
    }
    text.resize(done);
    c.status = Status::Read;
    c.text = std::move(text);
    return c;
}

std::string DataFile::write(const std::filesystem::path& file, std::string_view text) {
    // Made in the same folder, since a rename cannot cross file systems. mkostemp writes the
    // chosen name over the X characters.
    std::string temp = file.string() + ".tmp-XXXXXX";
    Fd out{::mkostemp(temp.data(), O_CLOEXEC)};
    if (out.fd < 0)
        return "no temporary file can be made beside it: " + reason(errno);
    auto fail = [&]() {
        // Taken first, because close and unlink may change errno.
        const std::string why = reason(errno);
        ::close(out.fd);
        out.fd = -1;
        ::unlink(temp.c_str());
        return why;
    };
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(out.fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as a failure too, or the loop might not end.
        if (n <= 0)
            return fail();
        done += static_cast<std::size_t>(n);
    }
    // The new contents are on the disk before the name points at them.
    if (::fsync(out.fd) != 0)
        return fail();
    ::fchmod(out.fd, 0644);
    const int fd = out.fd;
    // Taken from the guard, so the descriptor is not closed a second time; the explicit close lets
    // its error be reported.
    out.fd = -1;
    if (::close(fd) != 0) {
        const std::string why = reason(errno);
        ::unlink(temp.c_str());
        return why;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const std::string why = "the new file cannot take its name: " + reason(errno);
        ::unlink(temp.c_str());
        return why;
    }
    return {};
}

} // namespace kv
