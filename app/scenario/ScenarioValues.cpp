/*
 * Turns the words of a script line into typed values and compares live values with the text a
 * script expects. The conversions return an empty optional when the whole text does not fit, so
 * callers must test the result before using it. Two paths lead through JSON: script text becomes
 * JSON for a field, and a field's value becomes JSON that can be held against expected text. That
 * comparison reuses the number and boolean readers here, so both directions accept the same
 * spellings.
 */
#include "ScenarioValues.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ContentFiles.h"
#include "platform/scene/FieldJson.h"

#include <charconv>
#include <cmath>
#include <iterator>

namespace kv::scenario {

namespace {
// JSON text of a script line, with the content reader's limits (no deep nesting, no number
// beyond a double); nothing when it is not such JSON.
std::optional<nlohmann::json> readJson(const std::string& text) {
    // The reader's complaints are dropped: callers learn only that the text is not acceptable
    // JSON, which for a field value simply means a plain string.
    ContentProblems ignored;
    return ContentFiles::parse(text, "", ignored);
}

struct PlatformName {
    const char* name;
    RuntimePlatform platform;
};
// Both the lookup by name and the printed list of names walk this table, so one new row serves
// both, and the row order is the order printed.
const PlatformName kPlatforms[] = {
    {"LinuxPlayer", RuntimePlatform::LinuxPlayer},
    {"WindowsPlayer", RuntimePlatform::WindowsPlayer},
    {"WindowsEditor", RuntimePlatform::WindowsEditor},
    {"OSXPlayer", RuntimePlatform::OSXPlayer},
    {"IPhonePlayer", RuntimePlatform::IPhonePlayer},
    {"Android", RuntimePlatform::Android},
    {"WebGLPlayer", RuntimePlatform::WebGLPlayer},
    {"Other", RuntimePlatform::Other},
};

// `count` decimal digits at `at`, moving past them.
std::optional<int> digits(const std::string& text, std::size_t& at, std::size_t count) {
    // Checked before any character is read, so the loop stays inside the text. On failure `at`
    // keeps its old value.
    if (at + count > text.size())
        return std::nullopt;
    int v = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    at += count;
    return v;
}

bool takeChar(const std::string& text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}
} // namespace

std::optional<int> ScenarioValues::toInt(const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 with `end` on
    // the x; comparing `end` with the text's end rejects it. Empty text, a leading '+' and values
    // beyond int fail too.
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
        // stod also stops early, so "1.5m" gives 1.5 with `used` at 3 of 4 characters and is
        // refused. Text with no number, or one out of range, throws instead.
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
    // Tested before JSON, so "@A/B" becomes {"path": "A/B"}.
    if (!text.empty() && text[0] == '@')
        return {{"path", text.substr(1)}};
    // Unquoted 12 becomes a number; a script that needs the string writes it with JSON quotes.
    if (auto parsed = readJson(text))
        return *parsed;
    return text;
}

nlohmann::json ScenarioValues::fieldJson(const FieldType& type, const void* value) {
    // dynamic_cast of a null pointer gives null, so an empty reference falls through both casts to
    // the string "null", not a JSON null; matches() can then compare it as a word.
    return FieldJson::write(value, type, [](const kv::Object* o) -> nlohmann::json {
        if (auto* c = dynamic_cast<const Component*>(o))
            return c->gameObject().name();
        if (auto* g = dynamic_cast<const GameObject*>(o))
            return g->name();
        return "null";
    });
}

std::optional<ScenarioValues::WallTime> ScenarioValues::toWallTime(const std::string& text) {
    DateTime::Parts p;
    std::size_t at = 0;
    // Reads one fixed-width number and the separator after it, with 0 meaning no separator. All
    // calls share `at`, so they must run in the order of the text.
    auto field = [&](int& out, std::size_t count, char after) {
        auto v = digits(text, at, count);
        if (!v || (after && !takeChar(text, at, after)))
            return false;
        out = *v;
        return true;
    };
    if (!field(p.year, 4, '-') || !field(p.month, 2, '-') || !field(p.day, 2, 'T') ||
        !field(p.hour, 2, ':') || !field(p.minute, 2, ':') || !field(p.second, 2, 0))
        return std::nullopt;
    if (takeChar(text, at, '.')) {
        // Fractions of a second, to the microsecond.
        std::size_t from = at;
        // The first digit is worth 100000 microseconds and each next one a tenth of that: ".250"
        // gives 200000 + 50000 + 0 = 250000. After six digits the scale reaches 0, so a seventh is
        // refused.
        int micros = 0, scale = 100000;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            if (at - from >= 6)
                return std::nullopt;
            micros += (text[at++] - '0') * scale;
            scale /= 10;
        }
        if (at == from)
            return std::nullopt;
        p.microsecond = micros;
    }
    int offset = 0;
    if (!takeChar(text, at, 'Z')) {
        const bool ahead = takeChar(text, at, '+');
        if (!ahead && !takeChar(text, at, '-'))
            return std::nullopt;
        int hours = 0, minutes = 0;
        if (!field(hours, 2, ':') || !field(minutes, 2, 0) || hours > 14 || minutes > 59)
            return std::nullopt;
        // The sign covers hours and minutes together: "-05:30" gives -19800. With "+02:00" the
        // offset is 7200, so 09:00 written is 07:00 UTC.
        offset = (ahead ? 1 : -1) * (hours * 3600 + minutes * 60);
    }
    // Digit counts alone would let month 13 through, so the parts are validated before a moment is
    // built from them. Leftover text after the zone also fails.
    if (at != text.size() || !DateTime::isValid(p))
        return std::nullopt;
    // The written time is local to the zone; UTC is that less the offset.
    return WallTime{DateTime::fromParts(p).plusSeconds(-offset), offset};
}

std::optional<RuntimePlatform> ScenarioValues::toPlatform(const std::string& text) {
    for (const PlatformName& p : kPlatforms)
        if (text == p.name)
            return p.platform;
    return std::nullopt;
}

const char* ScenarioValues::platformNames() {
    // Built on the first call and kept for the rest of the program, which keeps the returned
    // pointer valid.
    static const std::string names = [] {
        std::string out;
        for (const PlatformName& p : kPlatforms)
            out += (out.empty() ? "" : "|") + std::string(p.name);
        return out;
    }();
    return names.c_str();
}

bool ScenarioValues::matches(const nlohmann::json& actual, const std::string& expected,
                             double tolerance) {
    // The actual value's type decides how the expected text is read, so "1" matches both the
    // number 1 and true. The tolerance is inclusive.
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
    // Each element goes back to text for the recursive call. Strings are taken raw because dump()
    // would add quotes that the string comparison would then see; nested arrays are dumped and
    // parsed again one level down. The tolerance applies to each number separately.
    for (std::size_t i = 0; i < e.size(); ++i)
        if (!matches(actual[i], e[i].is_string() ? e[i].get<std::string>() : e[i].dump(),
                     tolerance))
            return false;
    return true;
}

} // namespace kv::scenario
