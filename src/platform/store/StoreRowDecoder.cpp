/*
 * Decides what a stored SQLite value becomes by comparing its kind text with its actual storage
 * class. NULL is settled first, then a matching kind converts the value through the clamping or
 * text helpers. Whatever matches no kind falls to the storage class and a mismatch warning. The
 * helpers take the key so that their warnings can name it.
 */
#include "platform/store/StoreRowDecoder.h"

#include "platform/core/Log.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace kv {

namespace {
// Keeps the sign when out of range: 5000000000 becomes 2147483647 and -5000000000 becomes
// -2147483648.
int clampToInt(const std::string& key, long long v) {
    if (v >= INT_MIN && v <= INT_MAX)
        return static_cast<int>(v);
    int clamped = v < 0 ? INT_MIN : INT_MAX;
    Log::warning("Store key '" + key + "' holds " + std::to_string(v) +
                 ", outside the 32-bit integer range; reading it as " + std::to_string(clamped));
    return clamped;
}

float clampToFloat(const std::string& key, double v) {
    // NaN and the infinities pass through unchanged, as a float can hold them. Only finite values
    // are clamped, so 1e39 becomes FLT_MAX.
    if (!std::isfinite(v) || std::fabs(v) <= FLT_MAX)
        return static_cast<float>(v);
    float clamped = v < 0 ? -FLT_MAX : FLT_MAX;
    Log::warning("Store key '" + key + "' holds " + std::to_string(v) +
                 ", outside the float range; reading it as " + std::to_string(clamped));
    return clamped;
}

std::string textOf(sqlite3_value* value) {
    // SQLite gives a null pointer for a zero-length blob, which becomes an empty string. The byte
    // count is used, so embedded zero bytes survive.
    const void* data = sqlite3_value_blob(value);
    return data ? std::string(static_cast<const char*>(data),
                              static_cast<size_t>(sqlite3_value_bytes(value)))
                : std::string();
}

bool isWholeNumber(double v) {
    return std::isfinite(v) && std::trunc(v) == v &&
           std::fabs(v) < 9.2e18; // fits long long, so the cast below is defined
}

// The value as its own storage class says.
StoreValue byStorageClass(const std::string& key, sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return clampToInt(key, sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return clampToFloat(key, sqlite3_value_double(value));
    default:
        return textOf(value);
    }
}
} // namespace

std::optional<StoreValue> StoreRowDecoder::decode(const std::string& key, std::string_view kind,
                                                  sqlite3_value* value) {
    const int type = sqlite3_value_type(value);
    // Must come before the general NULL check, which would drop the row.
    if (kind == storeKindName(StoreKind::Float) && type == SQLITE_NULL)
        return std::numeric_limits<float>::quiet_NaN(); // SQLite stores a NaN as NULL
    if (type == SQLITE_NULL) {
        Log::warning("Store key '" + key + "' holds no value (NULL); skipping it");
        return std::nullopt;
    }
    if (kind == storeKindName(StoreKind::Int)) {
        if (type == SQLITE_INTEGER)
            return clampToInt(key, sqlite3_value_int64(value));
        // 3.0 is accepted as 3, but 3.5 falls through and stays a float rather than being
        // truncated.
        if (type == SQLITE_FLOAT && isWholeNumber(sqlite3_value_double(value)))
            return clampToInt(key, static_cast<long long>(sqlite3_value_double(value)));
    } else if (kind == storeKindName(StoreKind::Float)) {
        if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
            return clampToFloat(key, sqlite3_value_double(value));
    } else if (kind == storeKindName(StoreKind::String)) {
        if (type == SQLITE_TEXT || type == SQLITE_BLOB)
            return textOf(value);
    }
    // Reached by an unknown kind as well as by a mismatch, such as text "12" under "integer",
    // which stays a string.
    StoreValue v = byStorageClass(key, value);
    Log::warning("Store key '" + key + "' is marked as kind '" + std::string(kind) +
                 "' but holds " + storeKindName(kindOf(v)) + "; keeping it as " +
                 storeKindName(kindOf(v)));
    return v;
}

} // namespace kv
