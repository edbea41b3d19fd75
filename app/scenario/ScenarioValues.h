#pragma once

#include "platform/core/Arg.h"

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
    // Equal after conversion; numbers within `tolerance`.
    static bool matches(const nlohmann::json& actual, const std::string& expected,
                        double tolerance);
};

} // namespace kv::scenario
