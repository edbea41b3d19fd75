#pragma once

#include "platform/store/Store.h"

#include <string>

namespace kv {

// What game code calls to reach the store the app installed. Without one, reads give the
// default and writes are dropped: the first dropped write after use() logs one error.
class Prefs {
public:
    // nullptr uninstalls; the caller keeps ownership.
    static void use(Store* store);
    // The installed store; null when there is none.
    static Store* store();

    static int getInt(const std::string& key, int def = 0);
    static void setInt(const std::string& key, int value);
    static float getFloat(const std::string& key, float def = 0.0f);
    static void setFloat(const std::string& key, float value);
    static std::string getString(const std::string& key, const std::string& def = "");
    static void setString(const std::string& key, const std::string& value);
    static bool hasKey(const std::string& key);
    static void deleteAll();
    static void save();

private:
    static Store* writable(const char* operation, const std::string& key);
};

} // namespace kv
