#pragma once

#include "platform/store/Store.h"
#include "platform/store/StoreValue.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kv {

// Values held in memory only: the store for tests, and the read side of SqliteStore.
class MemoryStore : public Store {
public:
    int getInt(const std::string& key, int def = 0) override;
    void setInt(const std::string& key, int value) override { set(key, value); }
    float getFloat(const std::string& key, float def = 0.0f) override;
    void setFloat(const std::string& key, float value) override { set(key, value); }
    std::string getString(const std::string& key, const std::string& def = "") override;
    void setString(const std::string& key, const std::string& value) override { set(key, value); }
    bool hasKey(const std::string& key) override { return values_.contains(key); }
    void deleteAll() override { values_.clear(); }
    void save() override {}
    void commitFrame() override {}
    void close() override {}

    void set(const std::string& key, StoreValue value);
    void set(std::string&& key, StoreValue value);
    // Every stored key, sorted.
    std::vector<std::string> keys() const;
    // The key's value in its own kind (no kind warning), for tools that show stored values.
    std::optional<StoreValue> value(const std::string& key) const;

    // A stored value with a mark for a store that writes it elsewhere (SqliteStore marks what
    // waits for its commit). An entry stays where it is until its key is removed.
    struct Slot {
        StoreValue value;
        bool marked = false;
    };
    using Entry = std::pair<const std::string, Slot>;
    // Sets the value and returns its entry, marked; `wasMarked` tells whether it was before.
    Entry& setMarked(const std::string& key, StoreValue value, bool& wasMarked);

private:
    template <typename T> const T* find(const std::string& key);

    std::unordered_map<std::string, Slot> values_;
    // Keys already reported for a kind mismatch: one warning per key per run, not per read.
    std::unordered_set<std::string> warnedKeys_;
};

} // namespace kv
