/*
 * Checks one line of a scenario script against the game as it stands at that moment. check() takes
 * off an optional tolerance, then passes the words to the method for the kind named in w[1]; each
 * method returns an empty string when the line holds and otherwise tells what it found. Words keep
 * their places in the script line, so arguments start at w[2]. Only the log mark carries over from
 * one call to the next, which makes the order of log expectations matter.
 */
#include "ScenarioExpectations.h"

#include "GameHost.h"
#include "ScenarioObjects.h"
#include "ScenarioValues.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticFields.h"
#include "platform/device/Application.h"
#include "platform/device/DeviceClock.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/FieldJson.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/notifications/LocalNotifications.h"
#include "platform/store/Prefs.h"
#include "platform/ui/TextGraphic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kv::scenario {

namespace {
// Absorbs float rounding: 0.1f differs from the script's 0.1 by about 1.5e-9.
constexpr double kDefaultTolerance = 1e-4;
constexpr double kReminderTolerance = 1.0; // a reminder's due time, in seconds

// A trailing "~0.01" gives the line's own tolerance.
std::optional<double> takeTolerance(std::vector<std::string>& w) {
    // A lone "~", or one followed by something that is not a number, stays in place as an ordinary
    // word.
    if (!w.empty() && w.back().size() > 1 && w.back()[0] == '~')
        if (auto t = ScenarioValues::toNumber(w.back().substr(1))) {
            // Removed so that methods which test w.size() for optional arguments do not count the
            // tolerance as one.
            w.pop_back();
            return *t;
        }
    return std::nullopt;
}

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", s);
    return text;
}
} // namespace

ScenarioExpectations::ScenarioExpectations(GameHost& host, const ScenarioObjects& objects)
    : host_(host), objects_(objects) {}

std::string ScenarioExpectations::check(const std::vector<std::string>& words) {
    // A copy, because takeTolerance() may shorten it.
    std::vector<std::string> w = words;
    const std::string what = w[1];
    // For the other kinds a last word such as "~5" belongs to the expectation itself, say a log
    // line or a widget's text, and must not be taken off.
    const bool tolerant = what == "store" || what == "field" || what == "static" ||
                          what == "position" || what == "analytics" || what == "notification";
    double tolerance = kDefaultTolerance;
    bool ownTolerance = false;
    if (tolerant)
        if (auto t = takeTolerance(w)) {
            tolerance = *t;
            ownTolerance = true;
        }
    if (what == "store")
        return store(w, tolerance);
    // "log" wants the line present and in order, "logged" wants it present in any order, and
    // "no-log" wants it absent.
    if (what == "log" || what == "no-log" || what == "logged")
        return log(w, what != "no-log", what == "log");
    if (what == "text")
        return text(w);
    if (what == "active")
        return active(w);
    if (what == "enabled")
        return enabled(w);
    if (what == "gone")
        return gone(w);
    if (what == "playing")
        return playing(w);
    if (what == "scene")
        return scene(w);
    if (what == "field")
        return field(w, tolerance);
    if (what == "static")
        return staticValue(w, tolerance);
    if (what == "tagged")
        return tagged(w);
    if (what == "position")
        return position(w, tolerance);
    if (what == "analytics")
        return analytics(w, tolerance);
    // Reminders get the wider default unless the line brings its own: one due in 3600.4 s meets
    // 3600, but not with "~0.1".
    if (what == "notification" || what == "no-notification")
        return notification(w, ownTolerance ? tolerance : kReminderTolerance,
                            what == "notification");
    if (what == "quit")
        return quit(w);
    return "unknown expectation '" + what + "'";
}

std::string ScenarioExpectations::store(const std::vector<std::string>& w, double tolerance) {
    // The key is in w[3] in every form; the typed forms add the wanted value in w[4].
    if (w[2] == "absent")
        return Prefs::hasKey(w[3]) ? "'" + w[3] + "' is stored" : "";
    const std::string& key = w[3];
    if (!Prefs::hasKey(key))
        return "'" + key + "' is absent";
    if (w[2] == "int") {
        int got = Prefs::getInt(key);
        if (got != *ScenarioValues::toInt(w[4]))
            return "'" + key + "' is " + std::to_string(got);
    } else if (w[2] == "float") {
        float got = Prefs::getFloat(key);
        // A difference equal to the tolerance still passes. Ints and strings have no tolerance and
        // must match exactly.
        if (std::fabs(got - *ScenarioValues::toNumber(w[4])) > tolerance)
            return "'" + key + "' is " + std::to_string(got);
    } else {
        std::string got = Prefs::getString(key);
        if (got != w[4])
            return "'" + key + "' is \"" + got + "\"";
    }
    return {};
}

// Searches from logMark_ to the end of the log. With lines A, B, C and the mark at 0, "log B"
// passes and moves the mark to 2; "log A" would then fail, while "log C" passes and moves it to 3.
// An expectation that fails leaves the mark where it was.
std::string ScenarioExpectations::log(const std::vector<std::string>& w, bool present,
                                      bool ordered) {
    CaptureLogSink* log = host_.log();
    if (!log)
        return "this run keeps no log";
    auto lines = log->lines();
    // The min keeps the start within the list should the log hold fewer lines than the mark.
    auto from = lines.begin() + static_cast<std::ptrdiff_t>(std::min(logMark_, lines.size()));
    // The whole line has to be equal; a part of it is not enough.
    auto it = std::find_if(from, lines.end(), [&](const LogLine& l) { return l.text == w[2]; });
    if (present) {
        if (it == lines.end())
            return "no such line logged since the previous log expectation";
        // Lines of work running side by side (two ad networks) come in either order.
        if (ordered)
            logMark_ = static_cast<std::size_t>(it - lines.begin()) + 1;
    } else {
        if (it != lines.end())
            return "the line was logged";
        // Everything up to here has been searched, so the next log expectation sees only what is
        // logged after this one.
        logMark_ = lines.size();
    }
    return {};
}

std::string ScenarioExpectations::text(const std::vector<std::string>& w) {
    GameObject* o = objects_.find(w[2]);
    if (!o)
        return "no object '" + w[2] + "'";
    auto* text = o->getComponent<TextGraphic>();
    if (!text)
        return "'" + w[2] + "' has no text widget";
    if (text->text() != w[3])
        return "text is \"" + text->text() + "\"";
    return {};
}

// A missing object fails even when "false" is wanted; gone() is the check for an object that
// should not exist.
std::string ScenarioExpectations::active(const std::vector<std::string>& w) {
    const bool want = *ScenarioValues::toBool(w[3]);
    GameObject* o = objects_.find(w[2]);
    if (!o)
        return "no object '" + w[2] + "'";
    if (o->activeInHierarchy() != want)
        return std::string("'") + w[2] + "' is " + (want ? "not active" : "active");
    return {};
}

std::string ScenarioExpectations::enabled(const std::vector<std::string>& w) {
    const bool want = *ScenarioValues::toBool(w[4]);
    ScenarioObjects::Target t = objects_.component(w[2], w[3]);
    if (!t.component)
        return t.error;
    // Has to come before the static_cast below, which does no check of its own at run time.
    if (!t.component->type().isA(Behaviour::staticType()))
        return w[3] + " has no enabled flag (only behaviours have one)";
    if (static_cast<Behaviour*>(t.component)->enabled() != want)
        return w[3] + " of '" + w[2] + "' is " + (want ? "disabled" : "enabled");
    return {};
}

// Being inactive is not enough: whatever find() still returns counts as there, and the message
// tells which of the two it is.
std::string ScenarioExpectations::gone(const std::vector<std::string>& w) {
    GameObject* o = objects_.find(w[2]);
    if (!o)
        return {};
    return "'" + w[2] + "' is still there (" + (o->activeInHierarchy() ? "active" : "inactive") +
           ")";
}

std::string ScenarioExpectations::playing(const std::vector<std::string>& w) {
    // The last word is optional: "expect playing NAME" has three words and means true.
    const bool want = w.size() == 3 || *ScenarioValues::toBool(w[3]);
    GameObject* o = objects_.find(w[2]);
    if (!o)
        return "no object '" + w[2] + "'";
    auto sources = o->getComponents<AudioSource>();
    auto particles = o->getComponents<ParticleSystem>();
    if (sources.empty() && particles.empty())
        return "'" + w[2] + "' has no audio source or particle system";
    // One playing source or particle system is enough to count as playing, so "false" holds only
    // when all of them are still.
    const bool plays = std::any_of(sources.begin(), sources.end(),
                                   [](AudioSource* s) { return s->isPlaying(); }) ||
                       std::any_of(particles.begin(), particles.end(),
                                   [](ParticleSystem* p) { return p->isPlaying(); });
    if (plays != want)
        return "'" + w[2] + "' is " + (want ? "not playing" : "playing");
    return {};
}

std::string ScenarioExpectations::scene(const std::vector<std::string>& w) {
    auto scene = SceneManager::activeScene();
    auto position = ScenarioValues::toInt(w[2]);
    // A word that reads as a number is compared with the build index only, so a scene whose name
    // is a number cannot be checked by that name.
    bool same = position ? scene.buildIndex == *position : scene.name == w[2];
    if (!same)
        return "the active scene is '" + scene.name + "' at " + std::to_string(scene.buildIndex);
    return {};
}

std::string ScenarioExpectations::field(const std::vector<std::string>& w, double tolerance) {
    ScenarioObjects::Target t = objects_.component(w[2], w[3]);
    if (!t.component)
        return t.error;
    const FieldInfo* field = t.component->type().findField(w[4]);
    if (!field)
        return w[3] + " has no field '" + w[4] + "'";
    // Turned into JSON so that matches() can compare a field of any type with the script's text,
    // as it also does for static values and event parameters.
    nlohmann::json actual = ScenarioValues::fieldJson(*field->type, field->address(t.component));
    if (!ScenarioValues::matches(actual, w[5], tolerance))
        return w[4] + " is " + actual.dump();
    return {};
}

std::string ScenarioExpectations::staticValue(const std::vector<std::string>& w, double tolerance) {
    const StaticFields::Pointer* p = StaticFields::find(w[2], w[3]);
    if (!p)
        return "no value " + w[2] + "." + w[3];
    // The visit copies whichever type the pointer holds into JSON, so no case per type is needed
    // here.
    nlohmann::json actual = std::visit([](auto* v) { return nlohmann::json(*v); }, *p);
    if (!ScenarioValues::matches(actual, w[4], tolerance))
        return w[2] + "." + w[3] + " is " + actual.dump();
    return {};
}

std::string ScenarioExpectations::tagged(const std::vector<std::string>& w) {
    const auto tagged = Find::objectsWithTag(w[2]);
    // Objects already marked for destruction are left out of the count even if the search by tag
    // still returns them.
    const auto live = std::count_if(tagged.begin(), tagged.end(),
                                    [](const GameObject* o) { return !o->isDestroyPending(); });
    if (live != *ScenarioValues::toInt(w[3]))
        return std::to_string(live) + " live objects are tagged '" + w[2] + "'";
    return {};
}

std::string ScenarioExpectations::position(const std::vector<std::string>& w, double tolerance) {
    GameObject* o = objects_.find(w[2]);
    if (!o)
        return "no object '" + w[2] + "'";
    const Vector3 p = o->transform().position();
    const float at[] = {p.x, p.y, p.z};
    // Each axis is compared on its own, not the straight distance: with "~0.1", a position of
    // (1.08, 1.08, 0) meets 1 1 0 although it lies about 0.113 away.
    for (int i = 0; i < 3; ++i)
        if (std::abs(at[i] - *ScenarioValues::toNumber(w[static_cast<std::size_t>(3 + i)])) >
            tolerance)
            return "'" + w[2] + "' is at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                   ", " + std::to_string(p.z) + ")";
    return {};
}

std::string ScenarioExpectations::analytics(const std::vector<std::string>& w, double tolerance) {
    // The name must match and every key=value word must be met by this one event; two events
    // cannot share the pairs between them. Parameters the script does not mention are ignored.
    auto fits = [&](const AnalyticsEvent& e) {
        if (e.name != w[2])
            return false;
        for (std::size_t i = 3; i < w.size(); ++i) {
            // Splits at the first "=", so "path=a=b" asks for the key path with the value a=b. A
            // word without "=" is all key, with an empty wanted value.
            std::size_t eq = w[i].find('=');
            std::string key = w[i].substr(0, eq);
            std::string want = eq == std::string::npos ? "" : w[i].substr(eq + 1);
            auto p = std::find_if(e.params.begin(), e.params.end(),
                                  [&](const auto& kv) { return kv.first == key; });
            if (p == e.params.end())
                return false;
            nlohmann::json actual = std::visit([](auto v) { return nlohmann::json(v); }, p->second);
            if (!ScenarioValues::matches(actual, want, tolerance))
                return false;
        }
        return true;
    };
    // Searches all the events held, not just those since the last check, so one event can meet
    // several expectations.
    const auto& events = host_.analytics().events;
    if (std::none_of(events.begin(), events.end(), fits)) {
        std::string seen;
        for (const auto& e : events)
            seen += (seen.empty() ? "" : ", ") + e.name;
        return "no such event reported (reported: " + (seen.empty() ? "none" : seen) + ")";
    }
    return {};
}

std::string ScenarioExpectations::notification(const std::vector<std::string>& w, double tolerance,
                                               bool present) {
    NotificationService* service = LocalNotifications::service("reading");
    if (!service)
        return "this run has no notification service";
    const auto pending = service->pending();
    const auto now = DeviceClock::utcNow().micros;
    auto dueIn = [now](const LocalNotification& n) {
        // Both times are in microseconds: a difference of 1500000 gives 1.5 s. A reminder whose
        // time has passed gives a negative number.
        return static_cast<double>(n.fireAt - now) / 1e6;
    };
    // Without a message any pending reminder fits. The due time matters only when a reminder is
    // wanted; for "no-notification" the message alone decides.
    auto fits = [&](const LocalNotification& n) {
        if (w.size() > 2 && n.message != w[2])
            return false;
        return !present || w.size() < 4 ||
               std::fabs(dueIn(n) - *ScenarioValues::toNumber(w[3])) <= tolerance;
    };
    const bool found = std::any_of(pending.begin(), pending.end(), fits);
    // One comparison serves both kinds: found and wanted, or not found and not wanted.
    if (found == present)
        return {};
    std::string list;
    for (const auto& n : pending)
        list +=
            (list.empty() ? "" : ", ") + ("\"" + n.message + "\" in " + seconds(dueIn(n)) + " s");
    return std::string(present ? "no such reminder is pending" : "such a reminder is pending") +
           " (pending: " + (list.empty() ? "none" : list) + ")";
}

std::string ScenarioExpectations::quit(const std::vector<std::string>& w) {
    // Just "expect quit" has two words and means true.
    const bool want = w.size() == 2 || *ScenarioValues::toBool(w[2]);
    if (Application::isQuitRequested() != want)
        return want ? "the game has not asked to end" : "the game has asked to end";
    return {};
}

} // namespace kv::scenario
