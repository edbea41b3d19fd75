#pragma once

#include <string>

namespace kv::test {

// An SQLite file system over the default one that fails writes on demand, as a full disk
// would (tests run as root, where file modes do not stop writes). While installed it is the
// default, so every connection opened meanwhile goes through it.
class FailingVfs {
public:
    FailingVfs();
    ~FailingVfs();
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    // Writes to files whose name ends with `suffix` fail while set ("" fails every file);
    // the WAL ("-wal") takes every commit once the store is open.
    void failWrites(const std::string& suffix = "-wal");
    void allowWrites();
};

} // namespace kv::test
