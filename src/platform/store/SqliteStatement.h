#pragma once

#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace kv {

// A prepared statement that finalizes itself. Values are always bound, never spliced into SQL.
class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, std::string_view sql);
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    // The result code of preparing; SQLITE_OK when usable.
    int prepareResult() const { return prepareResult_; }
    sqlite3_stmt* get() const { return stmt_; }

    void bindText(int index, std::string_view text);
    void bindInt(int index, long long value);
    void bindDouble(int index, double value);
    // One step; SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Clears the bindings too, so no text outlives the call that bound it.
    void reset();
    // Column as bytes: text and blob alike, embedded NULs kept.
    std::string columnBytes(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    int prepareResult_ = 0;
};

} // namespace kv
