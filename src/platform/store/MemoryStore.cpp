/*
 * Keeps values in one hash map and answers typed reads through find, which yields a pointer only
 * when the stored kind is the one asked for. Writes replace value and kind together, so the last
 * writer decides how a key can be read.
 */
#include "platform/store/MemoryStore.h"

#include <algorithm>

#include "platform/core/Log.h"

#include <type_traits>

namespace kv {

namespace {
template <typename T> constexpr StoreKind kindFor() {
    if constexpr (std::is_same_v<T, int>)
        return StoreKind::Int;
    else if constexpr (std::is_same_v<T, float>)
        return StoreKind::Float;
    else
        return StoreKind::String;
}
} // namespace

// No conversion between kinds: after setInt("a", 3), getFloat("a", 1.5f) finds an int, gets null
// here and returns 1.5.
template <typename T> const T* MemoryStore::find(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end())
        return nullptr;
    if (const T* value = std::get_if<T>(&it->second.value))
        return value;
    // deleteAll leaves warnedKeys_ alone, so a key cleared and written again does not warn twice.
    if (warnedKeys_.insert(key).second)
        Log::warning("Store key '" + key + "' was written as " +
                     storeKindName(kindOf(it->second.value)) + " but read as " +
                     storeKindName(kindFor<T>()) + "; using the reader's default");
    return nullptr;
}

int MemoryStore::getInt(const std::string& key, int def) {
    const int* v = find<int>(key);
    return v ? *v : def;
}

float MemoryStore::getFloat(const std::string& key, float def) {
    const float* v = find<float>(key);
    return v ? *v : def;
}

std::string MemoryStore::getString(const std::string& key, const std::string& def) {
    const std::string* v = find<std::string>(key);
    return v ? *v : def;
}

void MemoryStore::set(const std::string& key, StoreValue value) {
    values_[key].value = std::move(value);
}

// Saves copying the key when it is new to the map, as when rows are loaded in bulk.
void MemoryStore::set(std::string&& key, StoreValue value) {
    values_[std::move(key)].value = std::move(value);
}

MemoryStore::Entry& MemoryStore::setMarked(const std::string& key, StoreValue value,
                                           bool& wasMarked) {
    auto it = values_.try_emplace(key).first;
    it->second.value = std::move(value);
    // Read before the mark is set, so a caller can queue each entry once: the first write reports
    // false, a second one before the mark is cleared reports true.
    wasMarked = it->second.marked;
    it->second.marked = true;
    return *it;
}

std::vector<std::string> MemoryStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_)
        out.push_back(key);
    // The map's iteration order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<StoreValue> MemoryStore::value(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return it->second.value;
}

} // namespace kv
