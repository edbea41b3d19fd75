#pragma once

#include <string>

struct sqlite3;

namespace kv {

// The layout of progress.db: one table `progress(key TEXT PRIMARY KEY, kind TEXT, value)`, kind
// being "integer", "float" or "string", marked with an application id and a schema version
// (PRAGMA application_id / user_version) so a foreign or newer file is recognised.
class StoreSchema {
public:
    static constexpr int kApplicationId = 0x4b565354; // "KVST"
    static constexpr int kVersion = 1;

    enum class Verdict { Ours, Empty, Foreign };
    struct Inspection {
        Verdict verdict = Verdict::Foreign;
        int rc = 0;         // an SQLite error code when reading the schema failed
        std::string reason; // what makes it foreign, or the error text
    };

    // Reads only; the file is left exactly as it was.
    static Inspection inspect(sqlite3* db);
    // Creates the table and the marks in one transaction; returns an SQLite result code.
    static int create(sqlite3* db);
};

} // namespace kv
