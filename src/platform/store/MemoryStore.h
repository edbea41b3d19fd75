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
    // Every stored key, sorted.
    std::vector<std::string> keys() const;
    // The key's value in its own kind (no kind warning), for tools that show stored values.
    std::optional<StoreValue> value(const std::string& key) const;

private:
    template <typename T> const T* find(const std::string& key);

    std::unordered_map<std::string, StoreValue> values_;
    // Keys already reported for a kind mismatch: one warning per key per run, not per read.
    std::unordered_set<std::string> warnedKeys_;
};

} // namespace kv
