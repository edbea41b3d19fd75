#include "ScenarioRunner.h"

#include "GameHost.h"
#include "ScenarioServices.h"
#include "ScenarioValues.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticFields.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/ContentProblem.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/Find.h"
#include "platform/scene/ReferenceScope.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/ui/TextGraphic.h"
#include "platform/ui/UiTestDriver.h"

#include <algorithm>
#include <cmath>

namespace kv::scenario {

namespace {
constexpr double kDefaultTolerance = 1e-4;

// A trailing "~0.01" gives the line's own float tolerance.
double takeTolerance(std::vector<std::string>& w) {
    if (!w.empty() && w.back().size() > 1 && w.back()[0] == '~')
        if (auto t = ScenarioValues::toNumber(w.back().substr(1))) {
            w.pop_back();
            return *t;
        }
    return kDefaultTolerance;
}

std::string quoteList(std::initializer_list<const char*> words) {
    std::string out;
    for (const char* w : words)
        out += (out.empty() ? "" : "|") + std::string(w);
    return out;
}
} // namespace

ScenarioRunner::ScenarioRunner(GameHost& host)
    : host_(host), driver_(std::make_unique<UiTestDriver>(host.world())) {}

ScenarioRunner::~ScenarioRunner() = default;

bool ScenarioRunner::run(const ScenarioScript& script, const std::string& fileName,
                         std::ostream& out, std::ostream& err) {
    if (!script.error.empty()) {
        err << fileName << ": " << script.error << "\n";
        return false;
    }
    scriptFolder_ = std::filesystem::path(fileName).parent_path();
    for (const ScenarioLine& line : script.lines) {
        std::string failure = execute(line);
        if (!failure.empty()) {
            err << fileName << ":" << line.number << ": " << line.text << "\n  " << failure << "\n";
            return false;
        }
    }
    out << fileName << ": " << script.lines.size() << " lines passed\n";
    return true;
}

void ScenarioRunner::frames(int count) {
    host_.world().runFrames(count);
}

std::string ScenarioRunner::execute(const ScenarioLine& line) {
    const auto& w = line.words;
    const std::string& c = w[0];
    if (c == "store")
        return store(w);
    if (c == "load")
        return load(w);
    if (c == "run") {
        auto s = w.size() == 2 ? ScenarioValues::toNumber(w[1]) : std::nullopt;
        if (!s || *s < 0)
            return "usage: run SECONDS";
        host_.world().runSeconds(*s);
        return {};
    }
    if (c == "frames") {
        auto n = w.size() == 2 ? ScenarioValues::toInt(w[1]) : std::nullopt;
        if (!n || *n < 0)
            return "usage: frames N";
        frames(*n);
        return {};
    }
    if (c == "tap" || c == "touch" || c == "key")
        return input(w);
    if (c == "click") {
        if (w.size() != 2)
            return "usage: click OBJECT";
        auto result = driver_->click(w[1]);
        return result ? std::string{} : result.message;
    }
    if (c == "tap-object")
        return tapObject(w);
    if (c == "call")
        return call(w);
    if (c == "set")
        return setField(w);
    if (c == "set-static")
        return setStatic(w);
    if (c == "expect")
        return expect(w);
    if (c == "services") {
        if (!services_)
            services_ = std::make_unique<ScenarioServices>(host_, scriptFolder_);
        return services_->execute(w);
    }
    return "unknown command '" + c + "'";
}

std::string ScenarioRunner::store(const std::vector<std::string>& w) {
    if (w.size() == 2 && w[1] == "clear") {
        Prefs::deleteAll();
        return {};
    }
    if (w.size() != 4)
        return "usage: store set-int|set-float|set-string KEY VALUE, or store clear";
    if (w[1] == "set-int") {
        auto v = ScenarioValues::toInt(w[3]);
        if (!v)
            return "'" + w[3] + "' is not an integer";
        Prefs::setInt(w[2], *v);
    } else if (w[1] == "set-float") {
        auto v = ScenarioValues::toNumber(w[3]);
        if (!v)
            return "'" + w[3] + "' is not a number";
        Prefs::setFloat(w[2], static_cast<float>(*v));
    } else if (w[1] == "set-string") {
        Prefs::setString(w[2], w[3]);
    } else {
        return "unknown store command '" + w[1] + "'";
    }
    return {};
}

std::string ScenarioRunner::load(const std::vector<std::string>& w) {
    if (w.size() != 2)
        return "usage: load SCENE";
    auto position = ScenarioValues::toInt(w[1]);
    auto request = position ? host_.scenes().load(*position) : host_.scenes().load(w[1]);
    if (!request)
        return "no scene '" + w[1] + "' in the scene list";
    for (int i = 0; i < 600 && !request->isDone(); ++i)
        frames(1);
    if (!request->isDone() || request->failed())
        return "scene '" + w[1] + "' could not be loaded (see the log)";
    return {};
}

std::string ScenarioRunner::input(const std::vector<std::string>& w) {
    InputSystem& in = host_.input();
    if (w[0] == "tap") {
        auto x = w.size() == 3 ? ScenarioValues::toNumber(w[1]) : std::nullopt;
        auto y = w.size() == 3 ? ScenarioValues::toNumber(w[2]) : std::nullopt;
        if (!x || !y)
            return "usage: tap X Y";
        driver_->tap({static_cast<float>(*x), static_cast<float>(*y)});
        return {};
    }
    if (w[0] == "touch") {
        auto finger = w.size() >= 3 ? ScenarioValues::toInt(w[2]) : std::nullopt;
        auto x = w.size() == 5 ? ScenarioValues::toNumber(w[3]) : std::nullopt;
        auto y = w.size() == 5 ? ScenarioValues::toNumber(w[4]) : std::nullopt;
        if (!finger || ((w[1] == "down" || w[1] == "move") && (!x || !y)))
            return "usage: touch down|move|up FINGER X Y";
        Vector2 p{static_cast<float>(x.value_or(0)), static_cast<float>(y.value_or(0))};
        if (w[1] == "down")
            in.pressFinger(*finger, p);
        else if (w[1] == "move")
            in.moveFinger(*finger, p);
        else if (w[1] == "up")
            in.releaseFinger(*finger);
        else
            return "usage: touch " + quoteList({"down", "move", "up"}) + " FINGER X Y";
        frames(1);
        return {};
    }
    if (w.size() != 3 || (w[1] != "down" && w[1] != "up"))
        return "usage: key down|up NAME";
    bool known = w[1] == "down" ? in.pressKey(w[2]) : in.releaseKey(w[2]);
    if (!known)
        return "unknown key '" + w[2] + "'";
    frames(1);
    return {};
}

std::string ScenarioRunner::tapObject(const std::vector<std::string>& w) {
    if (w.size() != 2)
        return "usage: tap-object OBJECT";
    GameObject* o = findObject(w[1]);
    if (!o)
        return "no object '" + w[1] + "'";
    auto result = driver_->tapObject(*o);
    return result ? std::string{} : result.message;
}

GameObject* ScenarioRunner::findObject(const std::string& nameOrPath) const {
    return driver_->findPath(nameOrPath);
}

namespace {
struct Target {
    GameObject* object = nullptr;
    Component* component = nullptr;
    std::string error;
};

Target componentOf(GameObject* object, const std::string& objectName, const std::string& typeName) {
    if (!object)
        return {nullptr, nullptr, "no object '" + objectName + "'"};
    const TypeInfo* type = TypeInfo::find(typeName);
    if (!type)
        return {object, nullptr, "no component class '" + typeName + "'"};
    Component* c = object->getComponent(*type);
    if (!c)
        return {object, nullptr, "'" + objectName + "' has no " + typeName};
    return {object, c, {}};
}
} // namespace

std::string ScenarioRunner::call(const std::vector<std::string>& w) {
    if (w.size() < 4 || w.size() > 5)
        return "usage: call OBJECT COMPONENT OPERATION [ARG]";
    Target t = componentOf(findObject(w[1]), w[1], w[2]);
    if (!t.component)
        return t.error;
    const TypeInfo::OperationInfo* op = t.component->type().findOperation(w[3]);
    if (!op)
        return w[2] + " has no operation '" + w[3] + "'";
    Arg arg;
    if (w.size() == 5) {
        const std::string& a = w[4];
        if (op->parameter == "object") {
            GameObject* o = findObject(a);
            if (!o && a != "null")
                return "no object '" + a + "' for the argument";
            arg = o;
        } else {
            std::string error;
            auto v = ScenarioValues::toArg(op->parameter, a, error);
            if (!v)
                return error;
            arg = std::move(*v);
        }
    }
    if (!op->call(*t.component, arg))
        return "the argument does not fit " + w[2] + "." + w[3];
    return {};
}

std::string ScenarioRunner::setField(const std::vector<std::string>& w) {
    if (w.size() != 5)
        return "usage: set OBJECT COMPONENT FIELD VALUE";
    Target t = componentOf(findObject(w[1]), w[1], w[2]);
    if (!t.component)
        return t.error;
    const FieldInfo* field = t.component->type().findField(w[3]);
    if (!field)
        return w[2] + " has no field '" + w[3] + "'";
    ReferenceScope scope;
    scope.file = "scenario";
    for (GameObject* o : host_.world().objects())
        if (!o->isAsset() && !o->transform().parent())
            scope.roots.push_back(o);
    ContentProblems problems;
    FieldReader reader(scope, problems);
    if (!reader.readValue(ScenarioValues::toJson(w[4]), field->address(t.component), *field->type,
                          "/" + w[3]))
        return problems.empty() ? "value does not fit" : problems.front().message;
    return {};
}

std::string ScenarioRunner::setStatic(const std::vector<std::string>& w) {
    if (w.size() != 4)
        return "usage: set-static CLASS FIELD VALUE";
    const StaticFields::Pointer* p = StaticFields::find(w[1], w[2]);
    if (!p)
        return "no value " + w[1] + "." + w[2];
    const char* kind = std::visit(
        [](auto* v) -> const char* {
            using T = std::remove_pointer_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>)
                return "int";
            else if constexpr (std::is_same_v<T, float>)
                return "float";
            else if constexpr (std::is_same_v<T, bool>)
                return "bool";
            else
                return "string";
        },
        *p);
    std::string error;
    auto value = ScenarioValues::toArg(kind, w[3], error);
    if (!value)
        return error;
    std::visit([&](auto* v) { *v = *std::any_cast<std::remove_pointer_t<decltype(v)>>(&*value); },
               *p);
    return {};
}

std::string ScenarioRunner::expect(const std::vector<std::string>& words) {
    std::vector<std::string> w = words;
    if (w.size() < 2)
        return "usage: expect WHAT ...";
    const std::string& what = w[1];
    if (what == "store")
        return expectStore(w);
    if (what == "log" || what == "no-log")
        return expectLog(w, what == "log");
    if (what == "field")
        return expectField(w);
    if (what == "static")
        return expectStatic(w);
    if (what == "analytics")
        return expectAnalytics(w);
    if (what == "tagged")
        return expectTagged(w);
    if (what == "position")
        return expectPosition(w);
    if (what == "text") {
        if (w.size() != 4)
            return "usage: expect text OBJECT \"TEXT\"";
        GameObject* o = findObject(w[2]);
        if (!o)
            return "no object '" + w[2] + "'";
        auto* text = o->getComponent<TextGraphic>();
        if (!text)
            return "'" + w[2] + "' has no text widget";
        if (text->text() != w[3])
            return "text is \"" + text->text() + "\"";
        return {};
    }
    if (what == "active") {
        auto want = w.size() == 4 ? ScenarioValues::toBool(w[3]) : std::nullopt;
        if (!want)
            return "usage: expect active OBJECT true|false";
        GameObject* o = findObject(w[2]);
        if (!o)
            return "no object '" + w[2] + "'";
        if (o->activeInHierarchy() != *want)
            return std::string("'") + w[2] + "' is " + (*want ? "not active" : "active");
        return {};
    }
    if (what == "scene") {
        if (w.size() != 3)
            return "usage: expect scene SCENE";
        auto scene = SceneManager::activeScene();
        auto position = ScenarioValues::toInt(w[2]);
        bool same = position ? scene.buildIndex == *position : scene.name == w[2];
        if (!same)
            return "the active scene is '" + scene.name + "' at " +
                   std::to_string(scene.buildIndex);
        return {};
    }
    return "unknown expectation '" + what + "'";
}

std::string ScenarioRunner::expectTagged(const std::vector<std::string>& w) {
    auto want = w.size() == 4 ? ScenarioValues::toInt(w[3]) : std::nullopt;
    if (!want)
        return "usage: expect tagged TAG N";
    const auto tagged = Find::objectsWithTag(w[2]);
    const auto live = std::count_if(tagged.begin(), tagged.end(),
                                    [](const GameObject* o) { return !o->isDestroyPending(); });
    if (live != *want)
        return std::to_string(live) + " live objects are tagged '" + w[2] + "'";
    return {};
}

std::string ScenarioRunner::expectPosition(const std::vector<std::string>& words) {
    std::vector<std::string> w = words;
    const double tolerance = takeTolerance(w);
    if (w.size() != 6)
        return "usage: expect position OBJECT X Y Z [~TOL]";
    GameObject* o = findObject(w[2]);
    if (!o)
        return "no object '" + w[2] + "'";
    const Vector3 p = o->transform().position();
    const float at[] = {p.x, p.y, p.z};
    for (int i = 0; i < 3; ++i) {
        auto v = ScenarioValues::toNumber(w[static_cast<std::size_t>(3 + i)]);
        if (!v)
            return "usage: expect position OBJECT X Y Z [~TOL]";
        if (std::abs(at[i] - *v) > tolerance)
            return "'" + w[2] + "' is at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                   ", " + std::to_string(p.z) + ")";
    }
    return {};
}

std::string ScenarioRunner::expectStore(const std::vector<std::string>& words) {
    std::vector<std::string> w = words;
    double tolerance = takeTolerance(w);
    if (w.size() == 4 && w[2] == "absent") {
        if (Prefs::hasKey(w[3]))
            return "'" + w[3] + "' is stored";
        return {};
    }
    if (w.size() != 5)
        return "usage: expect store int|float|string KEY VALUE, or expect store absent KEY";
    const std::string& key = w[3];
    if (!Prefs::hasKey(key))
        return "'" + key + "' is absent";
    if (w[2] == "int") {
        auto want = ScenarioValues::toInt(w[4]);
        int got = Prefs::getInt(key);
        if (!want || got != *want)
            return "'" + key + "' is " + std::to_string(got);
    } else if (w[2] == "float") {
        auto want = ScenarioValues::toNumber(w[4]);
        float got = Prefs::getFloat(key);
        if (!want || std::fabs(got - *want) > tolerance)
            return "'" + key + "' is " + std::to_string(got);
    } else if (w[2] == "string") {
        std::string got = Prefs::getString(key);
        if (got != w[4])
            return "'" + key + "' is \"" + got + "\"";
    } else {
        return "unknown kind '" + w[2] + "'";
    }
    return {};
}

std::string ScenarioRunner::expectLog(const std::vector<std::string>& w, bool present) {
    if (w.size() != 3)
        return "usage: expect log|no-log \"TEXT\"";
    CaptureLogSink* log = host_.log();
    if (!log)
        return "this run keeps no log";
    auto lines = log->lines();
    auto from = lines.begin() + static_cast<std::ptrdiff_t>(std::min(logMark_, lines.size()));
    auto it = std::find_if(from, lines.end(), [&](const LogLine& l) { return l.text == w[2]; });
    if (present) {
        if (it == lines.end())
            return "no such line logged since the previous log expectation";
        logMark_ = static_cast<std::size_t>(it - lines.begin()) + 1;
    } else {
        if (it != lines.end())
            return "the line was logged";
        logMark_ = lines.size();
    }
    return {};
}

std::string ScenarioRunner::expectField(const std::vector<std::string>& words) {
    std::vector<std::string> w = words;
    double tolerance = takeTolerance(w);
    if (w.size() != 6)
        return "usage: expect field OBJECT COMPONENT FIELD VALUE";
    Target t = componentOf(findObject(w[2]), w[2], w[3]);
    if (!t.component)
        return t.error;
    const FieldInfo* field = t.component->type().findField(w[4]);
    if (!field)
        return w[3] + " has no field '" + w[4] + "'";
    nlohmann::json actual = ScenarioValues::fieldJson(*field->type, field->address(t.component));
    if (!ScenarioValues::matches(actual, w[5], tolerance))
        return w[4] + " is " + actual.dump();
    return {};
}

std::string ScenarioRunner::expectStatic(const std::vector<std::string>& words) {
    std::vector<std::string> w = words;
    double tolerance = takeTolerance(w);
    if (w.size() != 5)
        return "usage: expect static CLASS FIELD VALUE";
    const StaticFields::Pointer* p = StaticFields::find(w[2], w[3]);
    if (!p)
        return "no value " + w[2] + "." + w[3];
    nlohmann::json actual = std::visit([](auto* v) { return nlohmann::json(*v); }, *p);
    if (!ScenarioValues::matches(actual, w[4], tolerance))
        return w[2] + "." + w[3] + " is " + actual.dump();
    return {};
}

std::string ScenarioRunner::expectAnalytics(const std::vector<std::string>& words) {
    std::vector<std::string> w = words;
    double tolerance = takeTolerance(w);
    if (w.size() < 3)
        return "usage: expect analytics EVENT [KEY=VALUE ...]";
    auto fits = [&](const AnalyticsEvent& e) {
        if (e.name != w[2])
            return false;
        for (std::size_t i = 3; i < w.size(); ++i) {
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
    const auto& events = host_.analytics().events;
    if (std::none_of(events.begin(), events.end(), fits)) {
        std::string seen;
        for (const auto& e : events)
            seen += (seen.empty() ? "" : ", ") + e.name;
        return "no such event reported (reported: " + (seen.empty() ? "none" : seen) + ")";
    }
    return {};
}

} // namespace kv::scenario
