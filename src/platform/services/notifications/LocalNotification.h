#pragma once

#include <cstdint>
#include <string>

namespace kv {

// One scheduled notification. `fireAt` is UTC microseconds since 1970.
struct LocalNotification {
    int id = 0;
    std::string title;
    std::string message;
    std::int64_t fireAt = 0;
    std::string smallIconName;
    std::string largeIconName;
    std::string soundName;
    std::string bigPicture; // image asset name; empty for none
    bool vibrate = false;
};

} // namespace kv
