#include "platform/store/SqliteStore.h"

#include "platform/core/Log.h"
#include "platform/store/DamagedFileMover.h"
#include "platform/store/StoreRowDecoder.h"
#include "platform/store/StoreSchema.h"

#include <cstring>
#include <fstream>
#include <sqlite3.h>
#include <system_error>
#include <type_traits>
#include <variant>

namespace kv {

namespace fs = std::filesystem;

namespace {
constexpr const char* kFileName = "progress.db";
constexpr const char* kLockName = "korvessa.lock";

// Damage moves the file aside and starts afresh; any other failure (permissions, a full disk)
// leaves the file alone, since it may be perfectly good.
enum class Outcome { Ok, Damaged, Failed };

struct Attempt {
    Outcome outcome = Outcome::Failed;
    sqlite3* db = nullptr;
    std::string message;
};

bool isDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

Attempt fail(sqlite3* db, int rc, const std::string& what) {
    std::string text = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close(db);
    return {isDamage(rc) ? Outcome::Damaged : Outcome::Failed, nullptr, text};
}

Attempt damaged(sqlite3* db, const std::string& reason) {
    sqlite3_close(db);
    return {Outcome::Damaged, nullptr, reason};
}

// First line of PRAGMA quick_check; "ok" when the file is sound.
int quickCheck(sqlite3* db, std::string& verdict) {
    SqliteStatement st(db, "PRAGMA quick_check(1)");
    int rc = st.step();
    if (rc != SQLITE_ROW)
        return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    verdict = st.columnBytes(0);
    return SQLITE_OK;
}

int loadRows(sqlite3* db, MemoryStore& values) {
    SqliteStatement st(db, "SELECT key, kind, value FROM progress");
    int rc;
    while ((rc = st.step()) == SQLITE_ROW) {
        if (sqlite3_column_type(st.get(), 0) != SQLITE_TEXT) {
            Log::warning("Store row with a key that is not text skipped: " + st.columnBytes(0));
            continue;
        }
        std::string key = st.columnBytes(0);
        if (auto v =
                StoreRowDecoder::decode(key, st.columnBytes(1), sqlite3_column_value(st.get(), 2)))
            values.set(std::move(key), std::move(*v));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Judged before SQLite opens the file, since SQLite would reset companion files of a file that
// is no database at all, and those are kept as they were. With a hot rollback journal the main
// file may be half written; SQLite rolls it back before anything else, so it judges instead.
std::string headerProblem(const fs::path& file) {
    std::error_code ec;
    if (fs::exists(file.string() + "-journal", ec))
        return "";
    std::ifstream in(file, std::ios::binary);
    char header[16] = {};
    in.read(header, sizeof header);
    if (in.gcount() == 0)
        return "";
    if (in.gcount() < static_cast<std::streamsize>(sizeof header) ||
        std::memcmp(header, "SQLite format 3", sizeof header) != 0)
        return "it is not an SQLite database";
    return "";
}

int exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Opens the file, decides whether it is ours and sound, and loads every value.
Attempt openChecked(const fs::path& file, MemoryStore& values) {
    if (std::string problem = headerProblem(file); !problem.empty())
        return {Outcome::Damaged, nullptr, problem};
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return fail(db, rc, "cannot open");
    sqlite3_extended_result_codes(db, 1);
    // Only a hand-opened sqlite3 shell can hold the file; wait a little for it, not forever.
    sqlite3_busy_timeout(db, 200);

    // Read-only checks come first, so a file judged foreign is kept byte for byte.
    StoreSchema::Inspection schema = StoreSchema::inspect(db);
    if (schema.rc != SQLITE_OK)
        return fail(db, schema.rc, "cannot read the schema");
    if (schema.verdict == StoreSchema::Verdict::Foreign)
        return damaged(db, schema.reason);
    if (schema.verdict == StoreSchema::Verdict::Empty) {
        // The size is taken after SQLite has rolled back any interrupted creation, so only
        // content SQLite cannot see (a sliver of a file) or another tool's empty database is.
        std::error_code ec;
        if (fs::file_size(file, ec) > 0 && !ec)
            return damaged(db, "it holds no Korvessa store");
        // Created in rollback mode first: a crash leaves either nothing or the whole schema.
        if ((rc = StoreSchema::create(db)) != SQLITE_OK)
            return fail(db, rc, "cannot create the store");
    } else {
        std::string verdict;
        if ((rc = quickCheck(db, verdict)) != SQLITE_OK)
            return fail(db, rc, "integrity check failed");
        if (verdict != "ok")
            return damaged(db, "integrity check: " + verdict);
    }

    if ((rc = exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL")) != SQLITE_OK)
        return fail(db, rc, "cannot switch to the WAL journal");
    if ((rc = loadRows(db, values)) != SQLITE_OK)
        return fail(db, rc, "cannot read the values");
    return {Outcome::Ok, db, ""};
}
} // namespace

SqliteStore::OpenResult SqliteStore::open(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return {nullptr, "Cannot create the data folder " + folder.string() + ": " + ec.message()};

    FolderLock lock = FolderLock::acquire(folder / kLockName);
    if (lock.state() == FolderLock::State::HeldElsewhere)
        return {nullptr, "Another Korvessa process is using the data folder " + folder.string()};
    if (lock.state() == FolderLock::State::Failed)
        return {nullptr, "Cannot lock the data folder " + folder.string() + ": " + lock.error()};

    const fs::path file = folder / kFileName;
    MemoryStore values;
    Attempt attempt = openChecked(file, values);
    if (attempt.outcome == Outcome::Damaged) {
        fs::path kept = DamagedFileMover::moveAside(file, ec);
        if (ec)
            return {nullptr, "The store file " + file.string() + " is damaged (" + attempt.message +
                                 ") and cannot be moved aside: " + ec.message()};
        Log::error("Store file " + file.string() + " is damaged (" + attempt.message +
                   "); kept it as " + kept.string() + " and started a fresh store");
        values = MemoryStore();
        attempt = openChecked(file, values);
    }
    if (attempt.outcome != Outcome::Ok)
        return {nullptr, "Cannot open the store file " + file.string() + ": " + attempt.message};
    return {std::unique_ptr<SqliteStore>(
                new SqliteStore(attempt.db, std::move(lock), file, std::move(values))),
            ""};
}

SqliteStore::SqliteStore(sqlite3* db, FolderLock lock, fs::path file, MemoryStore values)
    : db_(db), lock_(std::move(lock)), file_(std::move(file)), values_(std::move(values)),
      upsert_(db, "INSERT INTO progress(key, kind, value) VALUES(?1, ?2, ?3) "
                  "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
      deleteAll_(db, "DELETE FROM progress") {}

SqliteStore::~SqliteStore() {
    close();
}

void SqliteStore::set(const std::string& key, StoreValue value) {
    // One look-up: the value goes into memory and its entry, marked, waits for the commit
    // (after close as well, so that the writes that were lost can be counted).
    bool waiting = false;
    MemoryStore::Entry& entry = values_.setMarked(key, std::move(value), waiting);
    if (!waiting)
        pending_.push_back(&entry);
    if (!db_ && !reportedClosedWrite_) {
        reportedClosedWrite_ = true;
        Log::error("Store file " + file_.string() + " is closed; the write of key '" + key +
                   "' and any later ones stay in memory only");
    }
}

void SqliteStore::deleteAll() {
    values_.deleteAll(); // the entries go, so the list of them does too
    pending_.clear();
    clearPending_ = true;
}

std::string SqliteStore::writeProblem() const {
    if (failing_)
        return file_.string() + ": " + writeError_;
    if (!db_ && unsavedWrites() > 0)
        return file_.string() + ": written after the store was closed";
    return {};
}

void SqliteStore::save() {
    if (!db_ || !commitPending())
        return;
    // A checkpoint syncs the WAL before copying it into the main file and syncs that after, so
    // every commit so far, frame commits included, is on the disk when it returns.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    reportWrite(rc == SQLITE_OK ? "" : sqlite3_errmsg(db_), "save now");
}

void SqliteStore::close() {
    if (!db_)
        return;
    save();
    if (unsavedWrites() > 0)
        Log::error("Store file " + file_.string() + " closed with " +
                   std::to_string(unsavedWrites()) + " writes that could not be saved");
    upsert_ = {};
    deleteAll_ = {};
    sqlite3_close(db_);
    db_ = nullptr;
    lock_.release();
}

bool SqliteStore::commitPending() {
    if (!db_ || (pending_.empty() && !clearPending_))
        return true;
    const std::string error = runCommit();
    reportWrite(error, "commit");
    if (!error.empty())
        return false;
    for (MemoryStore::Entry* e : pending_)
        e->second.marked = false;
    pending_.clear();
    clearPending_ = false;
    return true;
}

std::string SqliteStore::runCommit() {
    if (exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK)
        return sqlite3_errmsg(db_);
    bool ok = true;
    if (clearPending_) {
        ok = deleteAll_.step() == SQLITE_DONE;
        deleteAll_.reset();
    }
    for (const MemoryStore::Entry* e : pending_) {
        if (!ok)
            break;
        const StoreValue& value = e->second.value;
        upsert_.bindText(1, e->first);
        upsert_.bindText(2, storeKindName(kindOf(value)));
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>)
                    upsert_.bindInt(3, v);
                else if constexpr (std::is_same_v<T, float>)
                    upsert_.bindDouble(3, v);
                else
                    upsert_.bindText(3, v);
            },
            value);
        ok = upsert_.step() == SQLITE_DONE;
        upsert_.reset();
    }
    if (ok && exec(db_, "COMMIT") == SQLITE_OK)
        return "";
    std::string error = sqlite3_errmsg(db_);
    exec(db_, "ROLLBACK");
    return error;
}

void SqliteStore::reportWrite(const std::string& error, const char* what) {
    // A disk that stays full would fail every frame: report the change, not each failure.
    if (error.empty() && failing_) {
        failing_ = false;
        Log::info("Store file " + file_.string() + " is being written again");
    } else if (!error.empty() && !failing_) {
        failing_ = true;
        writeError_ = error;
        Log::error("Store file " + file_.string() + ": " + what + " failed (" + error +
                   "); the values stay in memory and the next commit retries");
    }
}

} // namespace kv
