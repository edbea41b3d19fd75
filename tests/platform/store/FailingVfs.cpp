/*
 * Puts a thin layer over SQLite's default file system that can refuse writes on demand. SQLite
 * opens a file through xOpen, which opens the real file behind a small wrapper; after that each
 * call on the wrapper is passed to the real file, and only xWrite may answer with an error
 * instead. The settings, the copied file system and the method table sit in one shared state, so
 * only one FailingVfs may exist at a time.
 */
#include "platform/store/FailingVfs.h"

#include <sqlite3.h>

#include <cstring>

namespace kv::test {

namespace {
struct State {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods methods{};
    bool failing = false;
    std::string suffix;
};
State g;

// The real file follows ours in the same allocation.
struct ShimFile {
    // Must stay the first member: SQLite holds a pointer to this part, and the functions below
    // cast it back to the whole ShimFile.
    sqlite3_file base;
    sqlite3_file* real;
    const char* name; // SQLite keeps it valid until the file closes
};

// Compares the end of the name with the suffix: for "game.db-wal" and "-wal" the lengths are 11
// and 4, so the comparison starts at 7. The length test comes first so that a shorter name is not
// read from before its start.
bool watched(const ShimFile& f) {
    const std::size_t len = f.name ? std::strlen(f.name) : 0;
    return g.suffix.size() <= len &&
           std::strcmp(f.name + len - g.suffix.size(), g.suffix.c_str()) == 0;
}

// The forwarders must pass this file and not the wrapper, because the real methods cast their
// argument to their own larger type.
sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->real;
}

int xClose(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    return real(f)->pMethods->xRead(real(f), buf, n, at);
}
int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    // Refused before the real file is touched, so its contents stay as they were. SQLITE_FULL is
    // SQLite's code for a full disk.
    if (g.failing && watched(*reinterpret_cast<ShimFile*>(f)))
        return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), buf, n, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int xUnlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
// Write-ahead logging keeps its index in shared memory through this and the next three functions,
// so the wrapper has to offer them too.
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return real(f)->pMethods->xFetch(real(f), at, n, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return real(f)->pMethods->xUnfetch(real(f), at, p);
}

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // SQLite calls xClose only when the methods are set, so they stay null until the real open has
    // succeeded.
    shim->base.pMethods = nullptr;
    // The real file's space starts right behind the wrapper, in the extra bytes requested through
    // szOsFile.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    shim->name = name;
    int rc = g.real->xOpen(g.real, name, shim->real, flags, outFlags);
    if (rc == SQLITE_OK && shim->real->pMethods)
        shim->base.pMethods = &g.methods;
    return rc;
}
} // namespace

FailingVfs::FailingVfs() {
    g.real = sqlite3_vfs_find(nullptr);
    // Starting from a copy keeps the default's other functions, such as delete and access, and
    // only the entries set below differ.
    g.vfs = *g.real;
    g.vfs.zName = "korvessa-failing";
    // SQLite allocates this many bytes per file. A wrapper of 24 bytes over a real file of 120
    // needs 144; with less, the real file would write past the end.
    g.vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + g.real->szOsFile;
    g.vfs.pNext = nullptr;
    g.vfs.xOpen = xOpen;
    // The 3 is the version of the method table; it tells SQLite that the shared memory and the
    // fetch functions are present.
    g.methods = {3,
                 xClose,
                 xRead,
                 xWrite,
                 xTruncate,
                 xSync,
                 xFileSize,
                 xLock,
                 xUnlock,
                 xCheckReservedLock,
                 xFileControl,
                 xSectorSize,
                 xDeviceCharacteristics,
                 xShmMap,
                 xShmLock,
                 xShmBarrier,
                 xShmUnmap,
                 xFetch,
                 xUnfetch};
    g.failing = false;
    sqlite3_vfs_register(&g.vfs, 1);
}

FailingVfs::~FailingVfs() {
    sqlite3_vfs_unregister(&g.vfs);
    // Makes the original the default again for connections opened from now on.
    sqlite3_vfs_register(g.real, 1);
    // A connection that is still open keeps using these methods, so its writes must stop failing.
    g.failing = false;
}

void FailingVfs::failWrites(const std::string& suffix) {
    g.suffix = suffix;
    g.failing = true;
}

void FailingVfs::allowWrites() {
    g.failing = false;
}

} // namespace kv::test
