#pragma once

#include <filesystem>
#include <sqlite3.h>
#include <string>

namespace kv::test {

// A plain SQLite connection on a store file, as a hand edit or an outside reader would use it.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Returns the error text, empty on success.
    std::string exec(const std::string& sql) {
        char* error = nullptr;
        sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
        std::string text = error ? error : "";
        sqlite3_free(error);
        return text;
    }

    // First column of the first row as text; "<none>" when there is no row.
    std::string query(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        std::string result = "<none>";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            result = text ? reinterpret_cast<const char*>(text) : "<null>";
        }
        sqlite3_finalize(st);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

} // namespace kv::test
