/*
 * Checks the shape of one script line without touching the game. The first word selects a checker
 * from a table, and the checker returns an empty string or the fault to report. Word counts,
 * numbers, flags, key names, component classes and static values can be judged here; whether an
 * object or a scene exists is left to the moment the line runs. The runner converts words without
 * testing them again, so loosening a check here can make it dereference an empty optional.
 */
#include "ScenarioSyntax.h"

#include "ScenarioValues.h"
#include "platform/core/StaticFields.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/KeyCode.h"

#include <functional>
#include <map>

namespace kv::scenario {

namespace {
using Words = std::vector<std::string>;

// What a word must be; empty when it is.
std::string number(const std::string& w, const char* what) {
    // Like the other helpers, returns empty when the word is fine. `what` is the placeholder from
    // the usage text, so "tap left 5" reports: X 'left' is not a number.
    return ScenarioValues::toNumber(w) ? "" : std::string(what) + " '" + w + "' is not a number";
}
std::string whole(const std::string& w, const char* what) {
    return ScenarioValues::toInt(w) ? "" : std::string(what) + " '" + w + "' is not a whole number";
}
std::string notNegative(const std::string& w, const char* what) {
    auto v = ScenarioValues::toNumber(w);
    // Zero passes; a word that is no number and a negative number share one message.
    return v && *v >= 0 ? "" : std::string(what) + " '" + w + "' is not a number of 0 or more";
}
std::string flag(const std::string& w) {
    return ScenarioValues::toBool(w) ? "" : "'" + w + "' is not true or false";
}
std::string component(const std::string& w) {
    // Classes are looked up in the type registry, which needs no object, so a misspelt class is
    // found before any scene is loaded.
    return TypeInfo::find(w) ? "" : "no component class '" + w + "'";
}
std::string staticValue(const std::string& c, const std::string& f) {
    return StaticFields::find(c, f) ? "" : "no value " + c + "." + f;
}
// The first fault of several checks.
std::string first(std::initializer_list<std::string> faults) {
    // The list is built in full before this loop starts, so callers must have checked the word
    // count before indexing words for it. The leftmost fault is the one reported.
    for (const std::string& f : faults)
        if (!f.empty())
            return f;
    return {};
}

// A trailing "~0.01" is a line's own tolerance, not one of its words.
Words withoutTolerance(const Words& w) {
    // Only a ~ followed by a number counts: a lone ~ or a word like ~abc remains an ordinary word.
    if (!w.empty() && w.back().size() > 1 && w.back()[0] == '~' &&
        ScenarioValues::toNumber(w.back().substr(1)))
        return {w.begin(), w.end() - 1};
    return w;
}

std::string store(const Words& w) {
    const std::string usage = "usage: store set-int|set-float|set-string KEY VALUE, or store clear";
    // The two-word form comes first, since the other forms need exactly four words.
    if (w.size() == 2 && w[1] == "clear")
        return {};
    if (w.size() != 4)
        return usage;
    if (w[1] == "set-int")
        return whole(w[3], "VALUE");
    if (w[1] == "set-float")
        return number(w[3], "VALUE");
    // A string VALUE may be anything, the empty word included.
    return w[1] == "set-string" ? "" : usage;
}

std::string touch(const Words& w) {
    const std::string usage = "usage: touch down|move FINGER X Y [FINGER X Y ...], or touch up "
                              "FINGER [FINGER ...]";
    // Makes w[1] readable below, and keeps w.size() - 2 from wrapping round or leaving no finger
    // at all.
    if (w.size() < 3)
        return usage;
    if (w[1] == "up") {
        for (std::size_t i = 2; i < w.size(); ++i)
            if (auto f = whole(w[i], "FINGER"); !f.empty())
                return f;
        return {};
    }
    // After the first two words the rest must be whole groups of FINGER X Y. "touch down 0 10 20 1
    // 30 40" leaves 6 words and passes; without the last one 5 are left, 5 % 3 is 2, and the usage
    // is returned.
    if ((w[1] != "down" && w[1] != "move") || (w.size() - 2) % 3 != 0)
        return usage;
    // The group test above makes i + 1 and i + 2 valid for each start of a group.
    for (std::size_t i = 2; i < w.size(); i += 3)
        if (auto f = first({whole(w[i], "FINGER"), number(w[i + 1], "X"), number(w[i + 2], "Y")});
            !f.empty())
            return f;
    return {};
}

std::string send(const Words& w) {
    // This message has its own shape because the runner builds a damage package from it and
    // converts DAMAGE without a test. OWNER is an object name and can be looked up only during the
    // run.
    if (w.size() >= 3 && w[2] == "ApplyDamage") {
        if (w.size() < 4 || w.size() > 5)
            return "usage: send OBJECT ApplyDamage DAMAGE [OWNER]";
        return whole(w[3], "DAMAGE");
    }
    // ARG is not checked, since the runner passes a word it cannot read as anything else on as a
    // string.
    return w.size() == 3 || w.size() == 4 ? "" : "usage: send OBJECT MESSAGE [ARG]";
}

std::string clock(const Words& w) {
    if (w.size() == 3 && w[1] == "set")
        return ScenarioValues::toWallTime(w[2])
                   ? ""
                   : "'" + w[2] +
                         "' is not a time such as 2026-03-02T09:00:00Z or "
                         "2026-03-02T11:00:00+02:00";
    if (w.size() == 3 && w[1] == "advance")
        return number(w[2], "SECONDS");
    return "usage: clock set ISO-TIME, or clock advance SECONDS";
}

std::string device(const Words& w) {
    if (w.size() == 2 && (w[1] == "online" || w[1] == "offline"))
        return {};
    if (w.size() == 3 && (w[1] == "memory" || w[1] == "graphics-memory")) {
        // A negative amount is a valid whole number, so the range is tested separately from the
        // conversion.
        auto mb = ScenarioValues::toInt(w[2]);
        return mb && *mb >= 0 ? "" : "MB '" + w[2] + "' is not a whole number of 0 or more";
    }
    if (w.size() == 3 && w[1] == "platform")
        return ScenarioValues::toPlatform(w[2])
                   ? ""
                   : "no platform '" + w[2] + "' (" + ScenarioValues::platformNames() + ")";
    // The model is free text.
    if (w.size() == 3 && w[1] == "model")
        return {};
    return "usage: device online|offline, device memory MB, device graphics-memory MB, device "
           "platform NAME, or device model NAME";
}

std::string services(const Words& w) {
    const std::string what = w.size() > 1 ? w[1] : "";
    if ((what == "settle" || what == "config-offline") && w.size() == 2)
        return {};
    // Only the presence of FILE is checked; one that cannot be read is reported when the line
    // runs.
    if ((what == "config-server" || what == "config-cache" || what == "ad-server") && w.size() == 3)
        return {};
    if (what == "consent-required" && w.size() == 3)
        return flag(w[2]);
    return "usage: services settle | config-server FILE | config-cache FILE | config-offline | "
           "consent-required true|false | ad-server FILE";
}

std::string print(const Words& w) {
    // Tested before the four-word form, where the third word must be a component class. The object
    // and the field are looked up only when the line runs.
    if (w.size() == 3 && (w[1] == "store" || w[1] == "position"))
        return {};
    if (w.size() == 4)
        return component(w[2]);
    return "usage: print OBJECT COMPONENT FIELD, print store KEY, or print position OBJECT";
}

std::string expect(const Words& all) {
    // Guards the read of the expectation's kind just below.
    if (all.size() < 2)
        return "usage: expect WHAT ...";
    const std::string& what = all[1];
    // Only these kinds accept a trailing ~TOL. For the others the word stays in place, so a text
    // such as "~1" can still be what a log or label is expected to show.
    const bool tolerant = what == "store" || what == "field" || what == "static" ||
                          what == "position" || what == "analytics" || what == "notification";
    // From here on the counts are the same with and without a tolerance: "expect position Ball 1 2
    // 3 ~0.01" has seven words, of which six remain.
    const Words w = tolerant ? withoutTolerance(all) : all;
    // Gives the usage text when the count is wrong. Checks that index words must run only after it
    // returned empty.
    auto shape = [&](std::size_t words, const char* usage) {
        return w.size() == words ? std::string() : std::string("usage: ") + usage;
    };
    if (what == "store") {
        // This form has no VALUE and so one word fewer; it has to be accepted before the five-word
        // test rejects it.
        if (w.size() == 4 && w[2] == "absent")
            return {};
        const char* usage = "expect store int|float|string KEY VALUE, or expect store absent KEY";
        if (w.size() != 5 || (w[2] != "int" && w[2] != "float" && w[2] != "string"))
            return std::string("usage: ") + usage;
        // VALUE must suit the type named before it; for a string any word will do.
        if (w[2] == "int")
            return whole(w[4], "VALUE");
        return w[2] == "float" ? number(w[4], "VALUE") : "";
    }
    if (what == "log" || what == "no-log" || what == "logged")
        return shape(3, "expect log|logged|no-log \"TEXT\"");
    if (what == "text")
        return shape(4, "expect text OBJECT \"TEXT\"");
    if (what == "active") {
        auto f = shape(4, "expect active OBJECT true|false");
        // w[3] is read only when the shape was right, and a wrong shape is reported first.
        return f.empty() ? flag(w[3]) : f;
    }
    if (what == "enabled") {
        auto f = shape(5, "expect enabled OBJECT COMPONENT true|false");
        return f.empty() ? first({component(w[3]), flag(w[4])}) : f;
    }
    if (what == "gone")
        return shape(3, "expect gone OBJECT");
    // The flag is optional: four words must end in true or false, and three are complete without
    // it.
    if (what == "playing") {
        if (w.size() == 4)
            return flag(w[3]);
        return shape(3, "expect playing OBJECT [true|false]");
    }
    if (what == "scene")
        return shape(3, "expect scene SCENE");
    if (what == "field") {
        auto f = shape(6, "expect field OBJECT COMPONENT FIELD VALUE [~TOL]");
        // Of the names in the line, only the class is checked here.
        return f.empty() ? component(w[3]) : f;
    }
    if (what == "static") {
        auto f = shape(5, "expect static CLASS FIELD VALUE [~TOL]");
        // Class and field are checked together, because a static value is registered under the
        // pair.
        return f.empty() ? staticValue(w[2], w[3]) : f;
    }
    if (what == "tagged") {
        auto f = shape(4, "expect tagged TAG N");
        return f.empty() ? whole(w[3], "N") : f;
    }
    if (what == "position") {
        // The count comes first because the coordinate checks read words 3 to 5.
        if (auto f = shape(6, "expect position OBJECT X Y Z [~TOL]"); !f.empty())
            return f;
        return first({number(w[3], "X"), number(w[4], "Y"), number(w[5], "Z")});
    }
    // There may be any number of KEY=VALUE pairs, so only the event name is required.
    if (what == "analytics")
        return w.size() >= 3 ? "" : "usage: expect analytics EVENT [KEY=VALUE ...] [~TOL]";
    if (what == "notification") {
        // With the tolerance already removed, a fourth word can only be SECONDS: "expect
        // notification Ready 60 ~5" arrives here as four words.
        if (w.size() == 4)
            return number(w[3], "SECONDS");
        return shape(3, "expect notification \"TEXT\" [SECONDS [~TOL]]");
    }
    // The text is optional, so both two and three words are complete.
    if (what == "no-notification")
        return w.size() == 2 || w.size() == 3 ? "" : "usage: expect no-notification [\"TEXT\"]";
    if (what == "quit") {
        // As with playing, the flag may be left out.
        if (w.size() == 3)
            return flag(w[2]);
        return shape(2, "expect quit [true|false]");
    }
    return "unknown expectation '" + what + "'";
}

using Check = std::function<std::string(const Words&)>;

// Commands whose words are a fixed number of names and numbers.
Check fixed(std::size_t words, const char* usage, Check more = nullptr) {
    // Everything is captured by copy because the checker outlives this call; usage is copied as a
    // bare pointer, so it must point at text that lasts, such as a literal.
    return [=](const Words& w) {
        if (w.size() != words)
            return std::string("usage: ") + usage;
        // `more` runs only when the count fits, so it may index up to words - 1 freely. Without
        // one, the count is the whole check.
        return more ? more(w) : std::string();
    };
}

const std::map<std::string, Check, std::less<>>& commands() {
    // Built on the first call and shared by later ones. Each key is a command's first word, and
    // the runner must have a branch for the same word.
    static const std::map<std::string, Check, std::less<>> table{
        {"store", store},
        {"load", fixed(2, "load SCENE")},
        {"run",
         fixed(2, "run SECONDS", [](const Words& w) { return notNegative(w[1], "SECONDS"); })},
        {"seed", fixed(2, "seed N",
                       [](const Words& w) {
                           auto n = ScenarioValues::toInt(w[1]);
                           return n && *n >= 0
                                      ? std::string()
                                      : "N '" + w[1] + "' is not a whole number of 0 or more";
                       })},
        {"frames", fixed(2, "frames N",
                         [](const Words& w) {
                             // Zero is accepted and runs no frame.
                             auto n = ScenarioValues::toInt(w[1]);
                             return n && *n >= 0 ? std::string()
                                                 : "N '" + w[1] +
                                                       "' is not a whole number of 0 "
                                                       "or more";
                         })},
        {"tap", fixed(3, "tap X Y",
                      [](const Words& w) {
                          return first({number(w[1], "X"), number(w[2], "Y")});
                      })},
        {"touch", touch},
        {"key", fixed(3, "key down|up NAME",
                      [](const Words& w) {
                          // The direction is checked here because the runner treats whatever is
                          // not "down" as a release.
                          if (w[1] != "down" && w[1] != "up")
                              return std::string("usage: key down|up NAME");
                          // The runner hands the name to the input system as it stands, so an
                          // unknown key is caught here.
                          return keyCodeFromName(w[2]) ? std::string()
                                                       : "unknown key '" + w[2] + "'";
                      })},
        {"click", fixed(2, "click OBJECT")},
        {"tap-object", fixed(2, "tap-object OBJECT")},
        {"call",
         [](const Words& w) {
             // ARG is optional. Whether the operation exists and accepts the argument is decided
             // when the line runs, on the component that is found.
             if (w.size() < 4 || w.size() > 5)
                 return std::string("usage: call OBJECT COMPONENT OPERATION [ARG]");
             return component(w[2]);
         }},
        {"set", fixed(5, "set OBJECT COMPONENT FIELD VALUE",
                      [](const Words& w) { return component(w[2]); })},
        {"set-static", fixed(4, "set-static CLASS FIELD VALUE",
                             [](const Words& w) { return staticValue(w[1], w[2]); })},
        {"activate",
         fixed(3, "activate OBJECT true|false", [](const Words& w) { return flag(w[2]); })},
        {"move", fixed(5, "move OBJECT X Y Z",
                       [](const Words& w) {
                           return first({number(w[2], "X"), number(w[3], "Y"), number(w[4], "Z")});
                       })},
        {"send", send},
        {"focus", fixed(2, "focus lost|gained",
                        [](const Words& w) {
                            // The runner reads any word but "gained" as lost, so other spellings
                            // must be stopped here.
                            return w[1] == "lost" || w[1] == "gained"
                                       ? std::string()
                                       : std::string("usage: focus lost|gained");
                        })},
        {"seed", fixed(2, "seed N", [](const Words& w) { return number(w[1], "N"); })},
        {"pause", fixed(1, "pause")},
        {"resume", fixed(1, "resume")},
        {"clock", clock},
        {"device", device},
        {"services", services},
        {"print", print},
        {"expect", expect},
    };
    return table;
}
} // namespace

std::string ScenarioSyntax::check(const std::vector<std::string>& words) {
    // Parsed scripts have no such lines; the test keeps words[0] valid for other callers.
    if (words.empty())
        return "an empty command";
    auto it = commands().find(words[0]);
    if (it == commands().end())
        return "unknown command '" + words[0] + "'";
    return it->second(words);
}

} // namespace kv::scenario
