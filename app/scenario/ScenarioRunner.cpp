/*
 * Plays a parsed script against a running game. Each line's shape is checked before the first one
 * executes; then lines are dispatched on their first word to a handler that returns an empty
 * string or a failure reason, and the first reason ends the run. Handlers find their objects by
 * name at the moment they run, so a line sees what earlier lines created or removed. Many of them
 * dereference converted numbers without a test, relying on the shape check having accepted those
 * words. Some handlers also advance the simulated clock; the others change or read state between
 * frames.
 */
#include "ScenarioRunner.h"

#include "GameHost.h"
#include "ScenarioDevice.h"
#include "ScenarioExpectations.h"
#include "ScenarioObjects.h"
#include "ScenarioServices.h"
#include "ScenarioSyntax.h"
#include "ScenarioValues.h"
#include "game/DamagePackage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/StaticFields.h"
#include "platform/device/Application.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/ContentProblem.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/ReferenceScope.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/Prefs.h"
#include "platform/store/SqliteStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTestDriver.h"

namespace kv::scenario {

// Each helper is built from an earlier one: objects_ takes *driver_ and expectations_ takes
// *objects_. Members are initialised in the order the header declares them, so moving a
// declaration there could dereference an empty pointer here.
ScenarioRunner::ScenarioRunner(GameHost& host)
    : host_(host), driver_(std::make_unique<UiTestDriver>(host.world())),
      objects_(std::make_unique<ScenarioObjects>(host.world(), *driver_)),
      expectations_(std::make_unique<ScenarioExpectations>(host, *objects_)),
      device_(std::make_unique<ScenarioDevice>(host.world())) {
    Application::clearQuitRequest(); // a script's quit expectation is about its own run
}

// Defined here because the header only forward-declares the helper classes, and unique_ptr needs
// their complete types to destroy them.
ScenarioRunner::~ScenarioRunner() = default;

bool ScenarioRunner::run(const ScenarioScript& script, const std::string& fileName,
                         std::ostream& out, std::ostream& err) {
    // A fault in the text has no ScenarioLine to quote; the parser puts the line number into the
    // message itself, so only the file name is added.
    if (!script.error.empty()) {
        err << fileName << ": " << script.error << "\n";
        return false;
    }
    auto fail = [&](const ScenarioLine& line, const std::string& reason) {
        err << fileName << ":" << line.number << ": " << line.text << "\n  " << reason << "\n";
        return false;
    };
    // A separate pass over the whole script: a typo in its last line is reported before the first
    // line has changed any game state.
    for (const ScenarioLine& line : script.lines)
        if (std::string fault = ScenarioSyntax::check(line.words); !fault.empty())
            return fail(line, fault);
    // These three must be set before the first execute(): the services commands resolve their
    // files against scriptFolder_, and print writes through out_ and fileName_. A file name
    // without a folder gives an empty path, so files are then looked up from the working
    // directory. out_ borrows the caller's stream.
    scriptFolder_ = std::filesystem::path(fileName).parent_path();
    fileName_ = fileName;
    out_ = &out;
    for (const ScenarioLine& line : script.lines)
        if (std::string failure = execute(line); !failure.empty())
            return fail(line, failure);
    // Counts the lines that hold a command; blank and comment lines were dropped by the parser.
    out << fileName << ": " << script.lines.size() << " lines passed\n";
    return true;
}

void ScenarioRunner::frames(int count) {
    host_.world().runFrames(count);
}

// Picks the handler by the first word. w[0] exists because the parser keeps no line without words.
// A new command needs a branch here and an entry in the ScenarioSyntax table, or it is refused by
// one of the two.
std::string ScenarioRunner::execute(const ScenarioLine& line) {
    const auto& w = line.words;
    const std::string& c = w[0];
    if (c == "store")
        return store(w);
    if (c == "load")
        return load(w);
    if (c == "run") {
        host_.world().runSeconds(*ScenarioValues::toNumber(w[1]));
        return {};
    }
    if (c == "frames") {
        frames(*ScenarioValues::toInt(w[1]));
        return {};
    }
    if (c == "seed") {
        // A script whose outcome depends on chance names its own seed: it then holds
        // whatever --seed the run was given.
        auto n = w.size() == 2 ? ScenarioValues::toInt(w[1]) : std::nullopt;
        if (!n || *n < 0)
            return "usage: seed N";
        // The value is between 0 and the largest int, so the cast to unsigned changes nothing.
        Random::initState(static_cast<std::uint32_t>(*n));
        return {};
    }
    if (c == "tap" || c == "touch" || c == "key")
        return input(w);
    if (c == "click")
        return click(w);
    if (c == "tap-object")
        return tapObject(w);
    if (c == "call")
        return call(w);
    if (c == "set")
        return setField(w);
    if (c == "set-static")
        return setStatic(w);
    if (c == "activate")
        return activate(w);
    if (c == "move")
        return move(w);
    if (c == "send")
        return send(w);
    if (c == "focus" || c == "pause" || c == "resume")
        return application(w);
    if (c == "clock" || c == "device")
        return device_->execute(w);
    if (c == "print")
        return print(line);
    if (c == "expect")
        return expectations_->check(w);
    if (c == "services") {
        // Made on first use, when run() has already set scriptFolder_, and then kept: a settings
        // server started by one line goes on answering during later lines.
        if (!services_)
            services_ = std::make_unique<ScenarioServices>(host_, scriptFolder_);
        return services_->execute(w);
    }
    // Reached when the syntax table accepts a command that has no branch above.
    return "unknown command '" + c + "'";
}

std::string ScenarioRunner::store(const std::vector<std::string>& w) {
    // "store clear" has just two words, so it is tested before anything reads w[2] or w[3]. The
    // last branch needs no test of its own: the syntax check lets only set-string get that far.
    if (w[1] == "clear")
        Prefs::deleteAll();
    else if (w[1] == "set-int")
        Prefs::setInt(w[2], *ScenarioValues::toInt(w[3]));
    else if (w[1] == "set-float")
        Prefs::setFloat(w[2], static_cast<float>(*ScenarioValues::toNumber(w[3])));
    else
        Prefs::setString(w[2], w[3]);
    return {};
}

std::string ScenarioRunner::load(const std::vector<std::string>& w) {
    // A whole number is taken as a position in the scene list and anything else as a scene name,
    // so "load 2" asks for position 2 and "load Menu" for the scene called Menu.
    auto position = ScenarioValues::toInt(w[1]);
    auto request = position ? host_.scenes().load(*position) : host_.scenes().load(w[1]);
    if (!request)
        return "no scene '" + w[1] + "' in the scene list";
    // Loading advances with the game's frames, so they are run until the request is done. The
    // limit of 600 frames is 10 simulated seconds at 60 frames per second; a request that is done
    // at once runs none.
    for (int i = 0; i < 600 && !request->isDone(); ++i)
        frames(1);
    // Running out of frames and a failed load end in the same message.
    if (!request->isDone() || request->failed())
        return "scene '" + w[1] + "' could not be loaded (see the log)";
    return {};
}

std::string ScenarioRunner::input(const std::vector<std::string>& w) {
    InputSystem& in = host_.input();
    auto number = [&](std::size_t i) {
        return static_cast<float>(*ScenarioValues::toNumber(w[i]));
    };
    if (w[0] == "tap") {
        // Unlike touch and key below, a tap is left wholly to the driver and no extra frame is run
        // here.
        driver_->tap({number(1), number(2)});
        return {};
    }
    if (w[0] == "touch") {
        // Every finger of the line reaches the game in the same frame.
        if (w[1] == "up") {
            for (std::size_t i = 2; i < w.size(); ++i)
                in.releaseFinger(*ScenarioValues::toInt(w[i]));
        } else {
            // Fingers come in groups of three words: "touch down 0 10 20 1 30 40" presses finger 0
            // at (10, 20) when i is 2 and finger 1 at (30, 40) when i is 5. The syntax check
            // guarantees whole groups, so i + 2 stays in range.
            for (std::size_t i = 2; i < w.size(); i += 3) {
                const int finger = *ScenarioValues::toInt(w[i]);
                const Vector2 p{number(i + 1), number(i + 2)};
                if (w[1] == "down")
                    in.pressFinger(finger, p);
                else
                    in.moveFinger(finger, p);
            }
        }
        // Gives the game one frame to see the change before the next line, so a press and its
        // release on separate lines are never folded into one frame.
        frames(1);
        return {};
    }
    if (w[1] == "down")
        in.pressKey(w[2]);
    else
        in.releaseKey(w[2]);
    frames(1);
    return {};
}

std::string ScenarioRunner::application(const std::vector<std::string>& w) {
    // As the front end delivers them: once per change, before the frame.
    if (w[0] == "focus") {
        const bool focused = w[1] == "gained";
        // focused_ and paused_ remember what the game was last told. Repeating a state fails the
        // line instead of sending the game a second, identical notice.
        if (focused == focused_)
            return focused ? "the game has the focus already"
                           : "the game has lost the focus already";
        focused_ = focused;
        host_.world().setApplicationFocus(focused);
    } else {
        // Only "pause" and "resume" reach this branch, so one comparison tells them apart.
        const bool paused = w[0] == "pause";
        if (paused == paused_)
            return paused ? "the game is paused already" : "the game is not paused";
        paused_ = paused;
        host_.world().setApplicationPause(paused);
    }
    frames(1);
    return {};
}

std::string ScenarioRunner::click(const std::vector<std::string>& w) {
    UiTestDriver::Result result;
    // A plain name is left to the driver's own button search. A path is resolved here first, so
    // that the click goes to the button of exactly that object and no other of the same name.
    if (w[1].find('/') == std::string::npos) {
        result = driver_->click(w[1]);
    } else {
        GameObject* o = objects_->find(w[1]);
        Button* button = o ? o->getComponent<Button>() : nullptr;
        if (!button)
            return "no button '" + w[1] + "'";
        result = driver_->click(*button, w[1]);
    }
    // The driver's result tests true on success; otherwise its message becomes the reason.
    return result ? std::string{} : result.message;
}

std::string ScenarioRunner::tapObject(const std::vector<std::string>& w) {
    GameObject* o = objects_->find(w[1]);
    if (!o)
        return "no object '" + w[1] + "'";
    auto result = driver_->tapObject(*o, w[1]);
    return result ? std::string{} : result.message;
}

std::string ScenarioRunner::call(const std::vector<std::string>& w) {
    ScenarioObjects::Target t = objects_->component(w[1], w[2]);
    if (!t.component)
        return t.error;
    // The operation is looked up on the component's own type rather than on the class named in the
    // line, so operations are those of the object actually found.
    const TypeInfo::OperationInfo* op = t.component->type().findOperation(w[3]);
    if (!op)
        return w[2] + " has no operation '" + w[3] + "'";
    Arg arg;
    // Without a fifth word the argument stays empty, and the operation decides below whether it
    // can be called that way.
    if (w.size() == 5) {
        const std::string& a = w[4];
        if (op->parameter == "object") {
            GameObject* o = objects_->find(a);
            // The word null passes a null object, but the lookup comes first, so an object really
            // named "null" wins.
            if (!o && a != "null")
                return "no object '" + a + "' for the argument";
            arg = o;
        } else {
            std::string error;
            // The text is converted to the type the operation declares, so the same word 1 may
            // become a different type for another operation.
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
    ScenarioObjects::Target t = objects_->component(w[1], w[2]);
    if (!t.component)
        return t.error;
    const FieldInfo* field = t.component->type().findField(w[3]);
    if (!field)
        return w[2] + " has no field '" + w[3] + "'";
    // The scope tells the reader where references to objects inside VALUE may start: at the
    // parentless objects that are not assets. It is collected anew for each line, since earlier
    // lines may have loaded or destroyed objects.
    ReferenceScope scope;
    scope.file = "scenario";
    for (GameObject* o : host_.world().objects())
        if (!o->isAsset() && !o->transform().parent())
            scope.roots.push_back(o);
    ContentProblems problems;
    FieldReader reader(scope, problems);
    // Writes straight into the component's memory at the field's address. On failure the first
    // recorded problem is the reason, with a general text when none was recorded.
    if (!reader.readValue(ScenarioValues::toJson(w[4]), field->address(t.component), *field->type,
                          "/" + w[3]))
        return problems.empty() ? "value does not fit" : problems.front().message;
    return {};
}

std::string ScenarioRunner::setStatic(const std::vector<std::string>& w) {
    const StaticFields::Pointer* p = StaticFields::find(w[1], w[2]);
    if (!p)
        return "no value " + w[1] + "." + w[2];
    // The variant's pointer type is turned into the type name toArg expects, so VALUE is converted
    // to the type of the static itself and not guessed from its spelling.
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
    // any_cast on a pointer gives null when the held type differs, so toArg must produce exactly
    // int, float, bool or std::string for the names chosen above. A kind added to the variant
    // needs its own name there.
    std::visit([&](auto* v) { *v = *std::any_cast<std::remove_pointer_t<decltype(v)>>(&*value); },
               *p);
    return {};
}

std::string ScenarioRunner::activate(const std::vector<std::string>& w) {
    GameObject* o = objects_->find(w[1]);
    if (!o)
        return "no object '" + w[1] + "'";
    o->setActive(*ScenarioValues::toBool(w[2]));
    return {};
}

std::string ScenarioRunner::move(const std::vector<std::string>& w) {
    GameObject* o = objects_->find(w[1]);
    if (!o)
        return "no object '" + w[1] + "'";
    // Word 0 is the command and word 1 the object, so X, Y and Z are words 2 to 4.
    auto at = [&](std::size_t i) { return static_cast<float>(*ScenarioValues::toNumber(w[i])); };
    o->transform().setPosition({at(2), at(3), at(4)});
    return {};
}

std::string ScenarioRunner::send(const std::vector<std::string>& w) {
    GameObject* o = objects_->find(w[1]);
    if (!o)
        return "no object '" + w[1] + "'";
    Arg arg;
    if (w[2] == "ApplyDamage") {
        // The damage message carries the game's package: how much, and who fired.
        GameObject* owner = nullptr;
        // OWNER is optional: with four words the package carries a null owner, but an owner that
        // is named must exist.
        if (w.size() == 5 && !(owner = objects_->find(w[4])))
            return "no object '" + w[4] + "' for the owner";
        arg = DamagePackage{*ScenarioValues::toInt(w[3]), owner};
    } else if (w.size() == 4) {
        // No declared type is at hand for a message, so the spelling decides: @Door passes the
        // object Door, 7 an int, 7.5 a float, true a bool, and any other word a string. A lone @
        // is a string as well.
        const std::string& a = w[3];
        if (a.size() > 1 && a[0] == '@') {
            GameObject* target = objects_->find(a.substr(1));
            if (!target)
                return "no object '" + a.substr(1) + "' for the argument";
            arg = target;
        } else if (a == "null") {
            // The cast keeps the stored type GameObject*, the same as for a found object, so a
            // receiver can read both alike. A bare nullptr would be stored as a type of its own.
            arg = static_cast<GameObject*>(nullptr);
        } else if (a == "true" || a == "false") {
            arg = a == "true";
        } else if (auto i = ScenarioValues::toInt(a)) {
            // Tried before toNumber, which would otherwise turn 7 into a float.
            arg = *i;
        } else if (auto f = ScenarioValues::toNumber(a)) {
            arg = static_cast<float>(*f);
        } else {
            arg = a;
        }
    }
    o->sendMessage(w[2], arg);
    return {};
}

std::string ScenarioRunner::print(const ScenarioLine& line) {
    const auto& w = line.words;
    std::string what, value;
    // The word count separates the forms: three words are "position OBJECT" or "store KEY", four
    // are a component's field.
    if (w.size() == 3 && w[1] == "position") {
        GameObject* o = objects_->find(w[2]);
        if (!o)
            return "no object '" + w[2] + "'";
        const Vector3 p = o->transform().position();
        what = "position " + w[2];
        value = nlohmann::json::array({p.x, p.y, p.z}).dump();
    } else if (w.size() == 3) {
        what = "store " + w[2];
        // The stored type is printed before the value, so an integer 1 is not mistaken for a float
        // 1.0. Strings are written as JSON, whose quotes and escapes make spaces and line breaks
        // visible.
        const auto v = host_.store().value(w[2]);
        if (!v)
            value = "absent";
        else if (const int* i = std::get_if<int>(&*v))
            value = "integer " + std::to_string(*i);
        else if (const float* f = std::get_if<float>(&*v))
            value = "float " + nlohmann::json(*f).dump();
        else
            value = "string " + nlohmann::json(std::get<std::string>(*v)).dump();
    } else {
        ScenarioObjects::Target t = objects_->component(w[1], w[2]);
        if (!t.component)
            return t.error;
        const FieldInfo* field = t.component->type().findField(w[3]);
        if (!field)
            return w[2] + " has no field '" + w[3] + "'";
        what = w[1] + " " + w[2] + "." + w[3];
        // Read by the field's declared type from the live component, so it shows the value at this
        // moment of the script.
        value = ScenarioValues::fieldJson(*field->type, field->address(t.component)).dump();
    }
    *out_ << fileName_ << ":" << line.number << ": " << what << " = " << value << "\n";
    return {};
}

} // namespace kv::scenario
