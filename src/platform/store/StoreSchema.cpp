/*
 * Tells whether an open database is this store, an empty file or something else, and lays out a
 * new one. Inspection goes from cheap marks to the table's real columns and stops at the first
 * answer. A failed read also gives Foreign, so callers must look at rc to tell an SQLite error
 * from a file that was read and refused.
 */
#include "platform/store/StoreSchema.h"

#include "platform/store/SqliteStatement.h"

#include <sqlite3.h>
#include <vector>

namespace kv {

namespace {
struct IntQuery {
    int rc;
    long long value;
};

// Expects a query that yields a row and reads its first column. Ending without a row is reported
// as SQLITE_CORRUPT, so rc is SQLITE_OK only when value was really read.
IntQuery queryInt(sqlite3* db, const char* sql) {
    SqliteStatement st(db, sql);
    int rc = st.step();
    if (rc != SQLITE_ROW)
        return {rc == SQLITE_DONE ? SQLITE_CORRUPT : rc, 0};
    return {SQLITE_OK, sqlite3_column_int64(st.get(), 0)};
}

StoreSchema::Inspection failure(sqlite3* db, int rc) {
    return {StoreSchema::Verdict::Foreign, rc, sqlite3_errmsg(db)};
}
} // namespace

StoreSchema::Inspection StoreSchema::inspect(sqlite3* db) {
    IntQuery objects = queryInt(db, "SELECT count(*) FROM sqlite_schema");
    if (objects.rc != SQLITE_OK)
        return failure(db, objects.rc);
    IntQuery appId = queryInt(db, "PRAGMA application_id");
    IntQuery version = queryInt(db, "PRAGMA user_version");
    if (appId.rc != SQLITE_OK || version.rc != SQLITE_OK)
        return failure(db, appId.rc != SQLITE_OK ? appId.rc : version.rc);

    // All three must be zero. A file without objects but with a mark set goes on to the checks
    // below.
    if (objects.value == 0 && appId.value == 0 && version.value == 0)
        return {Verdict::Empty, SQLITE_OK, ""};
    if (appId.value != kApplicationId)
        return {Verdict::Foreign, SQLITE_OK,
                "application id " + std::to_string(appId.value) + " is not a Korvessa store"};
    if (version.value != kVersion)
        return {Verdict::Foreign, SQLITE_OK,
                "schema version " + std::to_string(version.value) +
                    " is unknown (this build reads " + std::to_string(kVersion) + ")"};

    // pk is the column's 1-based place in the primary key, 0 outside it. A missing table gives no
    // rows, so the names stay empty and fail the comparison below.
    SqliteStatement columns(db, "SELECT name, pk FROM pragma_table_info('progress') ORDER BY cid");
    std::vector<std::string> names;
    bool keyIsPrimary = false;
    int rc;
    while ((rc = columns.step()) == SQLITE_ROW) {
        names.push_back(columns.columnBytes(0));
        if (names.back() == "key")
            keyIsPrimary = sqlite3_column_int(columns.get(), 1) == 1;
    }
    if (rc != SQLITE_DONE)
        return failure(db, rc);
    // The comparison covers order as well as names, since the rows come sorted by cid.
    if (names != std::vector<std::string>{"key", "kind", "value"} || !keyIsPrimary)
        return {Verdict::Foreign, SQLITE_OK, "table 'progress' is missing or has other columns"};
    return {Verdict::Ours, SQLITE_OK, ""};
}

int StoreSchema::create(sqlite3* db) {
    // The value column has no declared type, so SQLite keeps each value in the storage class it
    // was written with, which StoreRowDecoder relies on.
    const std::string sql = "BEGIN;"
                            "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, "
                            "kind TEXT NOT NULL, value);"
                            "PRAGMA application_id = " +
                            std::to_string(kApplicationId) +
                            ";"
                            "PRAGMA user_version = " +
                            std::to_string(kVersion) + ";COMMIT;";
    // Execution stops at the first failing statement, which can leave the transaction open, hence
    // the rollback. The first error is what is returned. The connection must not already be in a
    // transaction: BEGIN would fail and the rollback would end the outer one.
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

} // namespace kv
