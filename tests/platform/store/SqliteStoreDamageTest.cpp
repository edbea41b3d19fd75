/*
 * Checks what SqliteStore::open does when progress.db is damaged, foreign or of a newer schema:
 * the old file must be kept aside byte for byte and an empty store opened in its place. Each
 * DamageCase prepares a folder, and one parameterised test notes the bytes, opens the store,
 * writes to it, closes it and compares. The bytes have to be noted before the open, because
 * afterwards a new store stands under the same name.
 */
#include "platform/core/CaptureLogSink.h"
#include "platform/store/RawDb.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/TempFolder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>

namespace kv {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The bytes follow a fixed formula, so a failure repeats exactly. At i = 0 the value is 13 and at
// i = 1 it is 7932 % 251 = 151; the first byte already differs from the 'S' that begins an SQLite
// header.
std::string garbage(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
    return bytes;
}

// A store big enough to span many pages, closed so everything is in the main file.
void writeRealStore(const fs::path& folder) {
    auto store = SqliteStore::open(folder).store;
    // 300 values of 100 bytes come to at least 30,000 bytes, so the file reaches past the fourth
    // 4096-byte page, which PageOverwritten replaces.
    for (int i = 0; i < 300; ++i)
        store->setString("Challenges" + std::to_string(i), std::string(100, 'a' + i % 26));
}

std::optional<fs::path> keptCopy(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        // The side files share the copy's prefix, so they are filtered out; directory order is
        // unspecified and one of them could otherwise be returned first.
        const std::string name = entry.path().filename().string();
        if (name.starts_with("progress.db.corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm"))
            return entry.path();
    }
    return std::nullopt;
}

struct DamageCase {
    const char* name;
    std::function<void(const fs::path& folder)> damage;
};

class SqliteStoreDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(SqliteStoreDamage, IsKeptAsideAndAFreshStorePlaysOn) {
    test::TempFolder folder;
    const fs::path file = folder.path() / "progress.db";
    GetParam().damage(folder.path());
    const std::string original = readBytes(file);
    const bool hadWal = fs::exists(fs::path(file.string() + "-wal"));
    // A missing -wal file simply reads as an empty string, so hadWal decides whether the
    // comparison is made.
    const std::string originalWal = readBytes(file.string() + "-wal");

    {
        // The enclosing block ends the store's life before the checks that follow, so Coins has
        // been written and the folder can be opened again.
        CaptureLogSink::Scope log;
        auto opened = SqliteStore::open(folder.path());
        ASSERT_NE(opened.store, nullptr) << opened.error;
        int errors = 0;
        for (const LogLine& line : log->lines())
            if (line.level == LogLevel::Error) {
                ++errors;
                EXPECT_NE(line.text.find(file.string()), std::string::npos) << line.text;
            }
        EXPECT_EQ(errors, 1);
        // Challenges0 exists in the files built by writeRealStore and as a row of the foreign
        // table, so finding it here would mean old data leaked into the fresh store.
        EXPECT_FALSE(opened.store->hasKey("Challenges0"));
        opened.store->setInt("Coins", 5);
    }

    auto kept = keptCopy(folder.path());
    ASSERT_TRUE(kept);
    EXPECT_EQ(readBytes(*kept), original);
    if (hadWal) {
        EXPECT_EQ(readBytes(kept->string() + "-wal"), originalWal);
    }

    CaptureLogSink::Scope log;
    auto reopened = SqliteStore::open(folder.path());
    ASSERT_NE(reopened.store, nullptr);
    EXPECT_EQ(reopened.store->getInt("Coins"), 5);
    // The second open meets a healthy file and must not log a thing.
    EXPECT_TRUE(log->lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqliteStoreDamage,
    ::testing::Values(DamageCase{"Garbage",
                                 [](const fs::path& f) {
                                     writeBytes(f / "progress.db", garbage(8192));
                                     writeBytes(f / "progress.db-wal", garbage(100));
                                 }},
                      DamageCase{"TruncatedToHalf",
                                 [](const fs::path& f) {
                                     writeRealStore(f);
                                     fs::resize_file(f / "progress.db",
                                                     fs::file_size(f / "progress.db") / 2);
                                 }},
                      DamageCase{"TruncatedToASliver",
                                 [](const fs::path& f) {
                                     writeRealStore(f);
                                     // 60 bytes is less than SQLite's 100-byte file header.
                                     fs::resize_file(f / "progress.db", 60);
                                 }},
                      DamageCase{"PageOverwritten",
                                 [](const fs::path& f) {
                                     writeRealStore(f);
                                     std::string bytes = readBytes(f / "progress.db");
                                     // Bytes 12288 to 16383 are the fourth page. The header on the
                                     // first page stays intact, so reading the header alone would
                                     // not reveal this damage.
                                     bytes.replace(4096 * 3, 4096, garbage(4096));
                                     writeBytes(f / "progress.db", bytes);
                                 }},
                      DamageCase{"ForeignSchema",
                                 [](const fs::path& f) {
                                     test::RawDb raw(f / "progress.db");
                                     raw.exec("CREATE TABLE scores(name TEXT, points INTEGER);"
                                              "INSERT INTO scores VALUES('Challenges0', 1)");
                                 }},
                      DamageCase{"NewerSchemaVersion",
                                 [](const fs::path& f) {
                                     writeRealStore(f);
                                     // The rows stay readable here; only the version number marks
                                     // the file as one to set aside. The temporary RawDb dies at
                                     // the end of the statement, so its connection is closed
                                     // before the test notes the bytes.
                                     test::RawDb(f / "progress.db").exec("PRAGMA user_version = 2");
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kv
