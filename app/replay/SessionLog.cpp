/*
 * Turns a session into lines of JSON and back. The line functions each build one line and leave
 * the writing to the caller, while read() parses a whole file, checks every value's type before
 * using it and stops at the first line it cannot accept. A line whose first element is a text
 * concerns the whole session (store, file, final, end); one that starts with a number belongs to
 * that frame. Writer and reader agree only through element positions and the words used here, so a
 * change to one side needs the same change on the other.
 */
#include "SessionLog.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace kv {

using nlohmann::json;

namespace {
// These words are the file format for input events: inputLine() writes them and eventKind() finds
// a kind by comparing against them, so renaming one makes older recordings unreadable.
const char* eventName(InputSystem::EventKind kind) {
    switch (kind) {
    case InputSystem::EventKind::Press:
        return "press";
    case InputSystem::EventKind::Move:
        return "move";
    case InputSystem::EventKind::Release:
        return "release";
    case InputSystem::EventKind::Cancel:
        return "cancel";
    case InputSystem::EventKind::KeyDown:
        return "keydown";
    case InputSystem::EventKind::KeyUp:
        return "keyup";
    case InputSystem::EventKind::Pointer:
        return "pointer";
    }
    return "?";
}

std::optional<InputSystem::EventKind> eventKind(const std::string& name) {
    using K = InputSystem::EventKind;
    // A new kind must join this list as well as the switch above; otherwise it would be written
    // but refused on reading. No match is not yet an error, since read() goes on to try words such
    // as "clock" and "load".
    for (K k : {K::Press, K::Move, K::Release, K::Cancel, K::KeyDown, K::KeyUp, K::Pointer})
        if (name == eventName(k))
            return k;
    return std::nullopt;
}

// Reads one value of the expected kind at `at` of an array, or says why not.
template <class T> bool take(const json& line, std::size_t at, T& out, std::string& why) {
    if (at >= line.size()) {
        why = "a value is missing at position " + std::to_string(at);
        return false;
    }
    const json& v = line[at];
    // The type is checked first because the JSON library's get() converts between number types
    // without complaint: 1.7 read as an int would become 1, and true would become 1.
    if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) {
            why = "position " + std::to_string(at) + " is not a text";
            return false;
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        // bool is an integral type in C++, so this branch has to come before the whole-number one.
        if (!v.is_boolean()) {
            why = "position " + std::to_string(at) + " is not true or false";
            return false;
        }
    } else if constexpr (std::is_integral_v<T>) {
        if (!v.is_number_integer()) {
            why = "position " + std::to_string(at) + " is not a whole number";
            return false;
        }
    } else {
        // Whole numbers pass here too, so a position written as 20 is as good as 20.0.
        if (!v.is_number()) {
            why = "position " + std::to_string(at) + " is not a number";
            return false;
        }
    }
    out = v.get<T>();
    return true;
}

// Returns an empty text on success and the reason otherwise. The store and files members are not
// part of this line; read() fills them from the lines that follow.
std::string readHeader(const json& h, SessionLog::Header& out) {
    if (!h.is_object() || !h.contains("korvessaSession"))
        return "not a recorded Korvessa session (the first line has no \"korvessaSession\")";
    // The type test comes first so that get() runs only on a whole number; dump() in the message
    // can print whatever value was found instead.
    if (!h["korvessaSession"].is_number_integer() ||
        h["korvessaSession"].get<int>() != SessionLog::kFormat)
        return "recorded in session format " + h["korvessaSession"].dump() +
               "; this game reads format " + std::to_string(SessionLog::kFormat);
    // at() throws when a key is missing, which makes that key required, while value() falls back
    // to its default. A value of the wrong type throws in both cases and ends in the same message.
    try {
        out.version = h.at("version").get<std::string>();
        out.content = h.at("content").get<std::string>();
        out.origin = h.value("origin", "");
        out.command = h.value("command", "");
        out.seed = h.at("seed").get<std::uint32_t>();
        out.fps = h.at("fps").get<double>();
        out.width = h.at("screen").at(0).get<int>();
        out.height = h.at("screen").at(1).get<int>();
        out.startUtc = h.at("startUtc").get<std::int64_t>();
        out.utcOffset = h.at("utcOffset").get<int>();
        out.reachability = h.at("reachability").get<int>();
        out.deviceModel = h.at("deviceModel").get<std::string>();
        out.systemMemory = h.at("systemMemory").get<int>();
        out.graphicsMemory = h.at("graphicsMemory").get<int>();
        out.imageEffects = h.at("imageEffects").get<bool>();
        out.scene = h.value("scene", "");
        out.filters = h.value("filters", std::vector<std::string>{});
    } catch (const json::exception& e) {
        return std::string("the header is incomplete: ") + e.what();
    }
    // An fps of 0 must pass, as it marks a session whose frame lengths are recorded one by one.
    if (out.fps < 0 || out.fps > 10000 || out.width < 16 || out.height < 16 || out.width > 16384 ||
        out.height > 16384)
        return "the header's frame rate or screen size is out of range";
    return {};
}
} // namespace

std::string SessionLog::headerLine(const Header& h) {
    // The library makes an object of this list because every element is a pair led by a text. The
    // inner width and height pair is led by a number and so stays an array, which readHeader()
    // reads by index.
    json j = {{"korvessaSession", kFormat},
              {"version", h.version},
              {"content", h.content},
              {"origin", h.origin},
              {"command", h.command},
              {"seed", h.seed},
              {"fps", h.fps},
              {"screen", {h.width, h.height}},
              {"startUtc", h.startUtc},
              {"utcOffset", h.utcOffset},
              {"reachability", h.reachability},
              {"deviceModel", h.deviceModel},
              {"systemMemory", h.systemMemory},
              {"graphicsMemory", h.graphicsMemory},
              {"imageEffects", h.imageEffects},
              {"scene", h.scene},
              {"filters", h.filters}};
    return j.dump();
}

namespace {
// The kind is written beside the value because the JSON number alone does not settle which store
// type it had; read() chooses the type from this third element.
std::string valueLine(const char* what, const std::string& key, const StoreValue& value) {
    json j = json::array({what, key, storeKindName(kindOf(value))});
    std::visit([&j](const auto& v) { j.push_back(v); }, value);
    // An indent of -1 keeps the JSON on one line, and newlines inside texts are escaped, so one
    // value remains one line. Bytes that are not valid UTF-8 are replaced rather than making
    // dump() throw.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}
} // namespace

std::string SessionLog::storeLine(const std::string& key, const StoreValue& value) {
    return valueLine("store", key, value);
}

std::string SessionLog::finalStoreLine(const std::string& key, const StoreValue& value) {
    return valueLine("final", key, value);
}

std::string SessionLog::fileLine(const std::string& name, const std::string& text) {
    return json::array({"file", name, text}).dump(-1, ' ', false, json::error_handler_t::replace);
}

// The values after the event word depend on the kind, and read() takes them by the same positions.
// A press of finger 0 at (100.5, 20) in frame 12 becomes [12,"press",0,100.5,20.0].
std::string SessionLog::inputLine(std::int64_t frame, const InputSystem::RawEvent& e) {
    json j = json::array({frame, eventName(e.kind)});
    switch (e.kind) {
    case InputSystem::EventKind::Press:
    case InputSystem::EventKind::Move:
        j.insert(j.end(), {e.finger, e.position.x, e.position.y});
        break;
    case InputSystem::EventKind::Release:
    case InputSystem::EventKind::Cancel:
        j.push_back(e.finger);
        break;
    case InputSystem::EventKind::KeyDown:
    case InputSystem::EventKind::KeyUp:
        // Keys are stored by name, not by number; read() turns the name back with
        // keyCodeFromName() and refuses one it does not know.
        j.push_back(std::string(keyName(e.key)));
        break;
    case InputSystem::EventKind::Pointer:
        j.insert(j.end(), {e.position.x, e.position.y});
        break;
    }
    return j.dump();
}

// The library prints a double with enough digits to read back the same value, so playback returns
// exactly the recorded frame length.
std::string SessionLog::clockLine(std::int64_t frame, double seconds, std::int64_t wall) {
    return json::array({frame, "clock", seconds, wall}).dump();
}

std::string SessionLog::reachabilityLine(std::int64_t frame, int reachability) {
    return json::array({frame, "reachability", reachability}).dump();
}

std::string SessionLog::screenLine(std::int64_t frame, int width, int height) {
    return json::array({frame, "screen", width, height}).dump();
}

std::string SessionLog::windowLine(std::int64_t frame, const WindowEvent& e) {
    return json::array({frame, e.focus ? "focus" : "pause", e.value}).dump();
}

std::string SessionLog::answersLine(std::int64_t frame, const std::vector<std::string>& posters) {
    // The names form a nested list, so a frame with an empty list still differs from a frame with
    // no such line.
    return json::array({frame, "answers", posters}).dump();
}

std::string SessionLog::loadLine(std::int64_t frame) {
    return json::array({frame, "load"}).dump();
}

std::string SessionLog::endLine(std::int64_t frame, const std::string& stateHash) {
    // Here the word comes first and the frame second, the reverse of the frame lines, which is how
    // read() tells them apart.
    return json::array({"end", frame, stateHash}).dump();
}

std::optional<SessionLog> SessionLog::read(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    SessionLog log;
    std::string text;
    std::size_t number = 0;
    // Holds the line counter by reference, so the message names the line being read at the time of
    // the call.
    auto fail = [&](const std::string& why) {
        error = file.string() + ": line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    bool ended = false;
    while (std::getline(in, text)) {
        // Empty lines are counted before they are skipped, so reported numbers match those in a
        // text editor.
        ++number;
        if (text.empty())
            continue;
        // With exceptions turned off, a parse error gives a discarded value, which the next test
        // turns into an ordinary failure.
        json line = json::parse(text, nullptr, false);
        if (line.is_discarded())
            return fail("not JSON");
        if (number == 1) {
            if (std::string why = readHeader(line, log.header); !why.empty())
                return fail(why);
            continue;
        }
        if (ended)
            return fail("a line after the end line");
        if (!line.is_array() || line.empty())
            return fail("expected a JSON array");
        std::string why;
        if (line[0].is_string()) {
            const std::string what = line[0].get<std::string>();
            if (what == "store" || what == "final") {
                std::string key, kind;
                if (!take(line, 1, key, why) || !take(line, 2, kind, why))
                    return fail(why);
                StoreValue value;
                if (kind == "integer") {
                    int v = 0;
                    if (!take(line, 3, v, why))
                        return fail(why);
                    value = v;
                } else if (kind == "float") {
                    // The writer widened the float to a double, which loses nothing, so narrowing
                    // it again restores the same float.
                    double v = 0;
                    if (!take(line, 3, v, why))
                        return fail(why);
                    value = static_cast<float>(v);
                } else if (kind == "string") {
                    std::string v;
                    if (!take(line, 3, v, why))
                        return fail(why);
                    value = v;
                } else {
                    return fail("unknown store kind '" + kind + "'");
                }
                (what == "store" ? log.header.store : log.finalStore)
                    .emplace_back(key, std::move(value));
            } else if (what == "file") {
                std::string name, body;
                if (!take(line, 1, name, why) || !take(line, 2, body, why))
                    return fail(why);
                // The player joins this name to its data folder, so names such as "a/b" and ".."
                // are refused here.
                if (name.empty() || name.find('/') != std::string::npos || name[0] == '.')
                    return fail("the data file name '" + name + "' is not a plain file name");
                log.header.files[name] = body;
            } else if (what == "end") {
                // The end line may move lastFrame past the last frame that had an event: with the
                // last input in frame 90 and an end at 120, the replay runs 120 frames. Without an
                // end line, lastFrame stays at the last frame mentioned.
                if (!take(line, 1, log.lastFrame, why) || !take(line, 2, log.endHash, why))
                    return fail(why);
                ended = true;
            } else {
                return fail("unknown line '" + what + "'");
            }
            continue;
        }
        std::int64_t frame = 0;
        std::string what;
        if (!take(line, 0, frame, why) || !take(line, 1, what, why))
            return fail(why);
        if (frame < 1)
            return fail("frame numbers start at 1");
        // Equal numbers are allowed because one frame can have several lines; only a step
        // backwards is refused.
        if (frame < log.lastFrame)
            return fail("frame " + std::to_string(frame) + " comes after frame " +
                        std::to_string(log.lastFrame));
        log.lastFrame = frame;
        // Creates the frame on its first line; later lines of the same frame add to it. Input and
        // window events pile up in file order, while a repeated clock, reachability, screen or
        // answers line replaces the earlier one.
        Frame& f = log.frames[frame];
        if (auto kind = eventKind(what)) {
            InputSystem::RawEvent e{*kind};
            bool ok = true;
            switch (*kind) {
            case InputSystem::EventKind::Press:
            case InputSystem::EventKind::Move:
                ok = take(line, 2, e.finger, why) && take(line, 3, e.position.x, why) &&
                     take(line, 4, e.position.y, why);
                break;
            case InputSystem::EventKind::Release:
            case InputSystem::EventKind::Cancel:
                ok = take(line, 2, e.finger, why);
                break;
            case InputSystem::EventKind::KeyDown:
            case InputSystem::EventKind::KeyUp: {
                std::string name;
                ok = take(line, 2, name, why);
                auto key = ok ? keyCodeFromName(name) : std::nullopt;
                // A value that is missing or not a text leaves ok false and is reported after the
                // switch; this message is for a readable but unknown name.
                if (ok && !key)
                    return fail("unknown key '" + name + "'");
                if (key)
                    e.key = *key;
                break;
            }
            case InputSystem::EventKind::Pointer:
                ok = take(line, 2, e.position.x, why) && take(line, 3, e.position.y, why);
                break;
            }
            if (!ok)
                return fail(why);
            f.input.push_back(e);
        } else if (what == "clock") {
            double seconds = 0;
            std::int64_t wall = 0;
            if (!take(line, 2, seconds, why) || !take(line, 3, wall, why))
                return fail(why);
            if (!(seconds >= 0 && seconds < 3600))
                return fail("a frame length of " + std::to_string(seconds) + " s");
            f.seconds = seconds;
            f.wall = wall;
        } else if (what == "reachability") {
            int r = 0;
            if (!take(line, 2, r, why))
                return fail(why);
            f.reachability = r;
        } else if (what == "screen") {
            int w = 0, h = 0;
            if (!take(line, 2, w, why) || !take(line, 3, h, why))
                return fail(why);
            if (w < 1 || h < 1 || w > 16384 || h > 16384)
                return fail("a screen of " + std::to_string(w) + " x " + std::to_string(h));
            f.screen = std::make_pair(w, h);
        } else if (what == "focus" || what == "pause") {
            bool v = false;
            if (!take(line, 2, v, why))
                return fail(why);
            f.window.push_back({what == "focus", v});
        } else if (what == "answers") {
            if (line.size() < 3 || !line[2].is_array())
                return fail("the answers are not a list");
            std::vector<std::string> posters;
            for (const json& p : line[2]) {
                if (!p.is_string())
                    return fail("an answer's poster is not a text");
                posters.push_back(p.get<std::string>());
            }
            f.answers = std::move(posters);
        } else if (what == "load") {
            // loadFrames gets one entry per load, so its index is the load's number: two loads in
            // frame 40 and one in 55 give 40, 40, 55. The player's background gate relies on this.
            ++f.loads;
            log.loadFrames.push_back(frame);
        } else {
            return fail("unknown event '" + what + "'");
        }
    }
    // Reaching the end of the file without an end line is accepted; endHash then stays empty.
    if (number == 0)
        return fail("the file is empty");
    return log;
}

} // namespace kv
