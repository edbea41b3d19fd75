/*
 * Tries once, without waiting, for an exclusive flock on a file it creates if absent. The open
 * descriptor is the lock: fd_ is non-negative only after a Held result, and closing it gives the
 * lock up.
 */
#include "platform/store/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace kv {

FolderLock::FolderLock(int fd, State state, std::string error)
    : fd_(fd), state_(state), error_(std::move(error)) {}

FolderLock FolderLock::acquire(const std::filesystem::path& lockFile) {
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return {-1, State::Failed, lockFile.string() + ": " + std::strerror(errno)};
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0)
        return {fd, State::Held, ""};
    // Saved before close, which may overwrite errno.
    int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK)
        return {-1, State::HeldElsewhere, ""};
    return {-1, State::Failed, lockFile.string() + ": " + std::strerror(err)};
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(other.state_), error_(std::move(other.error_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        // Without this the descriptor held so far would leak and its folder stay locked.
        release();
        fd_ = std::exchange(other.fd_, -1);
        state_ = other.state_;
        error_ = std::move(other.error_);
    }
    return *this;
}

FolderLock::~FolderLock() {
    release();
}

// A second call does nothing, as fd_ is -1 by then. state_ is left alone, so state() can still say
// Held afterwards.
void FolderLock::release() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

} // namespace kv
