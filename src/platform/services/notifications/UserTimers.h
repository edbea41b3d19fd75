#pragma once

#include <string>
#include <vector>

namespace kv {

// Transient systemd user timers: the user's service manager starts a command when the timer
// runs out, whether or not the program that set it still runs.
class UserTimers {
public:
    // True when this session has a user service manager.
    static bool available();
    // Starts `command` after `seconds` as the transient unit `unit`; false when refused.
    static bool start(const std::string& unit, long long seconds,
                      const std::vector<std::string>& command);
    // Stops the timer of `unit` (nothing when it already ran or never existed).
    static void stop(const std::string& unit);
};

} // namespace kv
