#pragma once

#include "platform/core/Arg.h"
#include "platform/device/DateTime.h"
#include "platform/device/RuntimePlatform.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace kv {
struct FieldType;
}

namespace kv::scenario {

// Reading and comparing the values scenario lines give.
class ScenarioValues {
public:
    static std::optional<int> toInt(const std::string& text);
    static std::optional<double> toNumber(const std::string& text);
    static std::optional<bool> toBool(const std::string& text);
    // A value of an operation's parameter kind ("int", "float", "bool"; anything else is the
    // text itself); empty with `error` saying why when the text does not read as that kind.
    static std::optional<Arg> toArg(const std::string& kind, const std::string& text,
                                    std::string& error);
    // A value for a field: "@A/B" names an object by path, JSON text stays JSON (numbers,
    // true/false, [1, 2, 3]); anything else is a string.
    static nlohmann::json toJson(const std::string& text);
    // A field's value as JSON, references as the name of the object named ("null" for none).
    static nlohmann::json fieldJson(const FieldType& type, const void* value);
    // A wall-clock moment "2026-03-02T09:00:00Z" or "2026-03-02T09:00:00.250+02:00": the UTC
    // moment and the zone's offset from UTC, which becomes the device's local time.
    struct WallTime {
        DateTime utc;
        int utcOffsetSeconds = 0;
    };
    static std::optional<WallTime> toWallTime(const std::string& text);
    // A platform by its member name ("Android", "IPhonePlayer", ...).
    static std::optional<RuntimePlatform> toPlatform(const std::string& text);
    static const char* platformNames(); // "LinuxPlayer|WindowsPlayer|..."
    // Equal after conversion; numbers within `tolerance`.
    static bool matches(const nlohmann::json& actual, const std::string& expected,
                        double tolerance);
};

} // namespace kv::scenario
