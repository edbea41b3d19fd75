/*
 * Owns one sqlite3_stmt from prepare to finalize. Callers bind, step, read columns while a row is
 * current, and reset before binding again. A failed prepare leaves stmt_ null and its code comes
 * back from step, so checking step covers both.
 */
#include "platform/store/SqliteStatement.h"

#include <sqlite3.h>
#include <utility>

namespace kv {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    prepareResult_ = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                        SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), prepareResult_(other.prepareResult_) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // Finalizing null is a no-op, so an empty target works too. Assigning {} finalizes early,
        // which sqlite3_close needs: it refuses while statements remain.
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
        prepareResult_ = other.prepareResult_;
    }
    return *this;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

void SqliteStatement::bindText(int index, std::string_view text) {
    // SQLITE_STATIC makes no copy: the text must stay alive and unchanged until reset. Parameters
    // count from 1, columns from 0.
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void SqliteStatement::bindInt(int index, long long value) {
    sqlite3_bind_int64(stmt_, index, value);
}

void SqliteStatement::bindDouble(int index, double value) {
    sqlite3_bind_double(stmt_, index, value);
}

int SqliteStatement::step() {
    return stmt_ ? sqlite3_step(stmt_) : prepareResult_;
}

void SqliteStatement::reset() {
    if (!stmt_)
        return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::string SqliteStatement::columnBytes(int column) const {
    // Ask for the pointer first: the byte count is only valid after the conversion it may cause.
    const void* data = sqlite3_column_blob(stmt_, column);
    int size = sqlite3_column_bytes(stmt_, column);
    // SQL NULL and a zero-length blob both give a null pointer, and both become an empty string.
    return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size))
                : std::string();
}

} // namespace kv
