#include "ScenarioValues.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ContentFiles.h"
#include "platform/scene/FieldJson.h"

#include <charconv>
#include <cmath>

namespace kv::scenario {

namespace {
// JSON text of a script line, with the content reader's limits (no deep nesting, no number
// beyond a double); nothing when it is not such JSON.
std::optional<nlohmann::json> readJson(const std::string& text) {
    ContentProblems ignored;
    return ContentFiles::parse(text, "", ignored);
}
} // namespace

std::optional<int> ScenarioValues::toInt(const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return v;
}

std::optional<double> ScenarioValues::toNumber(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    try {
        std::size_t used = 0;
        double v = std::stod(text, &used);
        if (used != text.size())
            return std::nullopt;
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<bool> ScenarioValues::toBool(const std::string& text) {
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    return std::nullopt;
}

std::optional<Arg> ScenarioValues::toArg(const std::string& kind, const std::string& text,
                                         std::string& error) {
    if (kind == "int") {
        if (auto v = toInt(text))
            return Arg(*v);
        error = "'" + text + "' is not an integer";
    } else if (kind == "float") {
        if (auto v = toNumber(text))
            return Arg(static_cast<float>(*v));
        error = "'" + text + "' is not a number";
    } else if (kind == "bool") {
        if (auto v = toBool(text))
            return Arg(*v);
        error = "'" + text + "' is not true or false";
    } else {
        return Arg(text);
    }
    return std::nullopt;
}

nlohmann::json ScenarioValues::toJson(const std::string& text) {
    if (!text.empty() && text[0] == '@')
        return {{"path", text.substr(1)}};
    if (auto parsed = readJson(text))
        return *parsed;
    return text;
}

nlohmann::json ScenarioValues::fieldJson(const FieldType& type, const void* value) {
    return FieldJson::write(value, type, [](const kv::Object* o) -> nlohmann::json {
        if (auto* c = dynamic_cast<const Component*>(o))
            return c->gameObject().name();
        if (auto* g = dynamic_cast<const GameObject*>(o))
            return g->name();
        return "null";
    });
}

bool ScenarioValues::matches(const nlohmann::json& actual, const std::string& expected,
                             double tolerance) {
    if (actual.is_number()) {
        auto e = toNumber(expected);
        return e && std::fabs(actual.get<double>() - *e) <= tolerance;
    }
    if (actual.is_boolean()) {
        auto e = toBool(expected);
        return e && *e == actual.get<bool>();
    }
    if (actual.is_string())
        return actual.get<std::string>() == expected;
    auto parsed = readJson(expected);
    if (!parsed || !parsed->is_array() || !actual.is_array() || parsed->size() != actual.size())
        return false;
    const nlohmann::json& e = *parsed;
    for (std::size_t i = 0; i < e.size(); ++i)
        if (!matches(actual[i], e[i].is_string() ? e[i].get<std::string>() : e[i].dump(),
                     tolerance))
            return false;
    return true;
}

} // namespace kv::scenario
