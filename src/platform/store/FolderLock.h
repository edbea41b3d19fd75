#pragma once

#include <filesystem>
#include <string>

namespace kv {

// An exclusive flock on a lock file, held for the object's lifetime. flock belongs to the open
// file description, so a second acquire in the same process is refused like one from another
// process; the kernel drops the lock when the holder dies, even by SIGKILL.
class FolderLock {
public:
    enum class State { Held, HeldElsewhere, Failed };

    static FolderLock acquire(const std::filesystem::path& lockFile);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    State state() const { return state_; }
    // Why a Failed acquire failed.
    const std::string& error() const { return error_; }
    void release();

private:
    FolderLock(int fd, State state, std::string error);

    int fd_ = -1;
    State state_ = State::Failed;
    std::string error_;
};

} // namespace kv
