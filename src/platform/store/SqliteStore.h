#pragma once

#include "platform/store/FolderLock.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStatement.h"
#include "platform/store/Store.h"
#include "platform/store/StoreValue.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace kv {

// The player's progress in <data folder>/progress.db. Every value is loaded at open and read
// from memory; writes are gathered and committed in one WAL transaction per commitFrame()
// (synchronous=NORMAL: survives a crash of the game, not a power loss). save() commits and
// checkpoints, which syncs to disk. A damaged or foreign file is moved aside and replaced by a
// fresh store. The folder is locked for the store's lifetime. Main thread only.
class SqliteStore : public Store {
public:
    struct OpenResult {
        std::unique_ptr<SqliteStore> store; // null when opening failed
        std::string error;                  // why, ready to show the player
    };
    static OpenResult open(const std::filesystem::path& folder);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int getInt(const std::string& key, int def = 0) override { return values_.getInt(key, def); }
    void setInt(const std::string& key, int value) override { set(key, value); }
    float getFloat(const std::string& key, float def = 0.0f) override {
        return values_.getFloat(key, def);
    }
    void setFloat(const std::string& key, float value) override { set(key, value); }
    std::string getString(const std::string& key, const std::string& def = "") override {
        return values_.getString(key, def);
    }
    void setString(const std::string& key, const std::string& value) override { set(key, value); }
    bool hasKey(const std::string& key) override { return values_.hasKey(key); }
    std::optional<StoreValue> value(const std::string& key) const { return values_.value(key); }
    void deleteAll() override;
    void save() override;
    void commitFrame() override { commitPending(); }
    void close() override;
    std::size_t unsavedWrites() const override { return pending_.size() + (clearPending_ ? 1 : 0); }
    std::string writeProblem() const override;
    // Everything stored now, as readers see it.
    const MemoryStore& values() const { return values_; }

private:
    SqliteStore(sqlite3* db, FolderLock lock, std::filesystem::path file, MemoryStore values);

    void set(const std::string& key, StoreValue value);
    // One transaction for everything written since the last commit; kept for a retry on failure.
    bool commitPending();
    // Returns the error text, empty on success.
    std::string runCommit();
    void reportWrite(const std::string& error, const char* what);

    sqlite3* db_;
    FolderLock lock_;
    std::filesystem::path file_;
    MemoryStore values_;
    // The entries written since the last commit, once each, in the order first written; each
    // is marked in values_ while it waits.
    std::vector<MemoryStore::Entry*> pending_;
    bool clearPending_ = false;
    SqliteStatement upsert_;
    SqliteStatement deleteAll_;
    bool failing_ = false;
    std::string writeError_; // of the failing commit
    bool reportedClosedWrite_ = false;
};

} // namespace kv
