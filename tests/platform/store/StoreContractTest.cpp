// The store's operations, run against every implementation.
#include "platform/core/CaptureLogSink.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreValue.h"
#include "platform/store/TempFolder.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace kv {
namespace {

class MemoryBackend {
public:
    Store& store() { return store_; }
    // Memory keeps its values for the object's life; there is nothing to reopen.
    void reopen() {}

private:
    MemoryStore store_;
};

// Runs the contract on a file in a folder of its own. The folder is declared before the store, so
// on destruction the store closes first and the folder is removed after it.
class SqliteBackend {
public:
    SqliteBackend() { reopen(); }
    Store& store() { return *store_; }
    void reopen() {
        // The old store has to go before the new one opens, because a second store on the same
        // folder is refused. In the constructor the pointer is still null and the reset does
        // nothing.
        store_.reset();
        auto opened = SqliteStore::open(folder_.path());
        EXPECT_EQ(opened.error, "");
        store_ = std::move(opened.store);
    }

private:
    test::TempFolder folder_;
    std::unique_ptr<SqliteStore> store_;
};

// Holds one backend for each test and lets the same test body run against memory and SQLite. The
// base depends on a template parameter, which is why the tests write this->store().
template <typename Backend> class StoreContract : public ::testing::Test {
protected:
    Store& store() { return backend_.store(); }
    // For SQLite this destroys the store, so a Store& taken earlier is dangling afterwards; tests
    // fetch store() again after calling it.
    void saveAndReopen() {
        store().save();
        backend_.reopen();
    }

    Backend backend_;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
// Each TYPED_TEST below is instantiated once per type in Backends, so adding an implementation
// there puts it under the whole contract.
TYPED_TEST_SUITE(StoreContract, Backends);

// Writes one fixed value per kind. 4.5 has an exact binary form, so readsWritten can compare it
// with ==.
void write(Store& s, const std::string& key, StoreKind kind) {
    switch (kind) {
    case StoreKind::Int:
        s.setInt(key, 42);
        break;
    case StoreKind::Float:
        s.setFloat(key, 4.5f);
        break;
    case StoreKind::String:
        s.setString(key, "forty-two");
        break;
    }
}

// Reads with the reader's own default, so "got the default" and "got the value" differ.
bool readsWritten(Store& s, const std::string& key, StoreKind kind) {
    switch (kind) {
    case StoreKind::Int:
        return s.getInt(key, -1) == 42;
    case StoreKind::Float:
        return s.getFloat(key, -1.0f) == 4.5f;
    case StoreKind::String:
        return s.getString(key, "def") == "forty-two";
    }
    // Reached only if kind holds a value outside the three enumerators; the test then fails
    // instead of passing by accident.
    return false;
}

// Uses the same defaults as readsWritten, and none of them equals a value that write() stores. For
// one key and kind the two functions therefore cannot both be true.
bool readsDefault(Store& s, const std::string& key, StoreKind kind) {
    switch (kind) {
    case StoreKind::Int:
        return s.getInt(key, -1) == -1;
    case StoreKind::Float:
        return s.getFloat(key, -1.0f) == -1.0f;
    case StoreKind::String:
        return s.getString(key, "def") == "def";
    }
    return false;
}

// Looping over this twice gives 9 pairs of written and read kind, 3 of which match.
constexpr StoreKind kKinds[] = {StoreKind::Int, StoreKind::Float, StoreKind::String};

TYPED_TEST(StoreContract, AbsentKeysReadAsTheDefault) {
    CaptureLogSink::Scope log;
    Store& s = this->store();
    EXPECT_EQ(s.getInt("Coins"), 0);
    EXPECT_EQ(s.getFloat("Energy"), 0.0f);
    EXPECT_EQ(s.getString("LevelName"), "");
    EXPECT_EQ(s.getInt("CurrentMissionIndex", -1), -1);
    EXPECT_EQ(s.getFloat("FireRate", 1.0f), 1.0f);
    EXPECT_EQ(s.getString("LevelName", "none"), "none");
    EXPECT_FALSE(s.hasKey("Coins"));
    // A missing key is normal and must not produce a warning, unlike a key of the wrong kind.
    EXPECT_TRUE(log->lines().empty());
}

TYPED_TEST(StoreContract, EachKindReadsBackOnlyAsItsOwnKindAndAMismatchWarnsOncePerKey) {
    // Each pair gets a key of its own, since the warning is given once per key and a shared key
    // would hide the later pairs.
    for (StoreKind w : kKinds)
        for (StoreKind r : kKinds)
            write(this->store(), std::string("w") + storeKindName(w) + "r" + storeKindName(r), w);
    this->saveAndReopen();

    // The log starts after the reopen, so it holds only what the reads cause.
    CaptureLogSink::Scope log;
    for (StoreKind w : kKinds)
        for (StoreKind r : kKinds) {
            const std::string key = std::string("w") + storeKindName(w) + "r" + storeKindName(r);
            SCOPED_TRACE(key);
            EXPECT_TRUE(this->store().hasKey(key));
            // The second read returns the same result but must not warn again, which is what the
            // count of 1 below proves.
            for (int read = 0; read < 2; ++read)
                EXPECT_TRUE(w == r ? readsWritten(this->store(), key, r)
                                   : readsDefault(this->store(), key, r));
            const std::string warning = "Store key '" + key + "' was written as " +
                                        storeKindName(w) + " but read as " + storeKindName(r) +
                                        "; using the reader's default";
            EXPECT_EQ(log->count(warning), w == r ? 0 : 1);
        }
    // 9 pairs less the 3 matching ones leaves 6 warnings, and the exact total rules out stray
    // lines of other wording.
    EXPECT_EQ(log->lines().size(), 6u);
}

TYPED_TEST(StoreContract, WritingAnotherKindReplacesValueAndKind) {
    Store& s = this->store();
    s.setInt("Energy", 1);
    s.setFloat("Energy", 0.5f);
    // Checked once before the save and once after, so both the live value and the stored row must
    // have changed.
    EXPECT_EQ(s.getFloat("Energy"), 0.5f);
    this->saveAndReopen();
    EXPECT_EQ(this->store().getFloat("Energy"), 0.5f);
    // The default comes back because the key is now a float; an integer row left behind would give
    // 1.
    EXPECT_EQ(this->store().getInt("Energy", -1), -1);
}

TYPED_TEST(StoreContract, ClearAllRemovesEveryKeyAndLaterWritesStay) {
    for (StoreKind k : kKinds)
        write(this->store(), storeKindName(k), k);
    this->saveAndReopen();
    Store& s = this->store();
    // The kinds were saved and reopened first, so the clear has to remove stored values and not
    // just pending ones.
    s.deleteAll();
    for (StoreKind k : kKinds)
        EXPECT_FALSE(s.hasKey(storeKindName(k)));
    // Cleared and rewritten within one frame: the clear must not swallow the rewrite.
    s.setInt("EnergysetFirst", 1);
    this->saveAndReopen();
    for (StoreKind k : kKinds) {
        // Checked again after the reopen: a clear that only touched memory would let the old keys
        // return from the file.
        EXPECT_FALSE(this->store().hasKey(storeKindName(k)));
        EXPECT_TRUE(readsDefault(this->store(), storeKindName(k), k));
    }
    EXPECT_EQ(this->store().getInt("EnergysetFirst"), 1);
}

TYPED_TEST(StoreContract, OddKeysAndValuesAreKeptApartAndExact) {
    // The keys differ by case, a trailing space, quoting, or bytes that are not valid UTF-8, and
    // one is empty. An explicit length of 10 keeps the text after the embedded NUL, which would
    // otherwise end the string. The literal before "de" is split because a hex escape would take
    // those two letters as further digits.
    const std::string keys[] = {"",
                                "Coins",
                                "coins",
                                "COINS ",
                                "\xc3\xbcnic\xc3\xb8"
                                "de \xf0\x9f\x9a\x81",
                                "'; DROP TABLE progress; --",
                                "\"quoted\" and 'single' %_*?",
                                std::string("nul\0inside", 10),
                                "\xff\xfe not utf-8",
                                "line\nbreak"};
    // The index in the value shows which key it belongs to, so two keys merged into one would be
    // caught. The tail is a NUL and '!', which tests that values are not cut at a NUL either.
    for (size_t i = 0; i < std::size(keys); ++i)
        this->store().setString(keys[i], "value " + std::to_string(i) + std::string("\0!", 2));
    this->saveAndReopen();
    for (size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(this->store().hasKey(keys[i]));
        EXPECT_EQ(this->store().getString(keys[i]),
                  "value " + std::to_string(i) + std::string("\0!", 2));
    }
    // A store that ended keys at the NUL would have filed "nul\0inside" under this name.
    EXPECT_FALSE(this->store().hasKey("nul"));
}

TYPED_TEST(StoreContract, ExtremeNumbersRoundTripExactly) {
    Store& s = this->store();
    s.setInt("min", INT_MIN);
    s.setInt("max", INT_MAX);
    s.setFloat("big", FLT_MAX);
    // The smallest positive float is easily rounded to 0, which is also what a missing key would
    // read as.
    s.setFloat("tiny", std::numeric_limits<float>::denorm_min());
    s.setFloat("negzero", -0.0f);
    s.setFloat("inf", -std::numeric_limits<float>::infinity());
    s.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    this->saveAndReopen();
    Store& r = this->store();
    EXPECT_EQ(r.getInt("min"), INT_MIN);
    EXPECT_EQ(r.getInt("max"), INT_MAX);
    EXPECT_EQ(r.getFloat("big"), FLT_MAX);
    EXPECT_EQ(r.getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    // -0.0f == 0.0f is true, so only the sign bit shows whether the minus survived.
    EXPECT_TRUE(std::signbit(r.getFloat("negzero")));
    EXPECT_EQ(r.getFloat("inf"), -std::numeric_limits<float>::infinity());
    // NaN is not equal to itself, hence isnan. The default of 1.0f makes a lost value fail the
    // check, and SQLite matters here because it turns a bound NaN into NULL.
    EXPECT_TRUE(std::isnan(r.getFloat("nan", 1.0f)));
}

} // namespace
} // namespace kv
