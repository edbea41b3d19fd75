/*
 * Turns the mission list's JSON into checked entries and keeps one table per content folder. A
 * request for the current table looks the folder up and, on the first visit, loads the file and
 * parses its text. Parsing goes from the document to each mission and then to its challenges.
 * Every level adds its message to one shared problems list and returns false, so a failure travels
 * upward with its exact place and the missions read before it survive.
 */
#include "menus/MissionTable.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace kv {

namespace {

using nlohmann::json;

// Reads one field of an object; false (with a problem) when it is absent or of the wrong kind.
struct EntryReader {
    // The object, file name and problems list are references, so a reader must not outlive what it
    // was built from. The pointer is its own copy.
    const json& object;
    std::string pointer;
    const std::string& file;
    std::vector<std::string>& problems;

    // The fixed false result lets callers record a problem and report failure in one return. With
    // pointer "/missions/2" and key "name", the message names "/missions/2/name".
    bool fail(const std::string& key, const std::string& what) {
        problems.push_back(file + ": " + pointer + "/" + key + ": " + what);
        return false;
    }
    // An absent optional key succeeds and leaves out unchanged, while a present key of the wrong
    // kind fails whether it is required or not.
    bool text(const char* key, std::string& out, bool required = true) {
        auto it = object.find(key);
        if (it == object.end())
            return !required || fail(key, "missing text");
        if (!it->is_string())
            return fail(key, "expected a text");
        out = it->get<std::string>();
        return true;
    }
    bool integer(const char* key, int& out, int min) {
        auto it = object.find(key);
        if (it == object.end() || !it->is_number_integer())
            return fail(key, "expected a whole number");
        // The value is read wide and checked before it is narrowed to int, so 3000000000 is
        // refused instead of being cut to another number.
        long long v = it->get<long long>();
        if (v < min || v > 1000000000)
            return fail(key, "out of range (" + std::to_string(min) + " .. 1000000000)");
        out = static_cast<int>(v);
        return true;
    }
};

bool readChallenge(const json& c, const std::string& pointer, const std::string& file,
                   std::vector<std::string>& problems, MissionChallenge& out) {
    if (!c.is_object()) {
        problems.push_back(file + ": " + pointer + ": expected an object");
        return false;
    }
    EntryReader r{c, pointer, file, problems};
    // The chain stops at the first bad field, so a challenge adds one problem at most. A count
    // must be at least 1, but either reward may be 0.
    if (!r.text("kind", out.kind) || !r.integer("count", out.count, 1) ||
        !r.text("description", out.description) || !r.integer("money", out.money, 0) ||
        !r.integer("coins", out.coins, 0))
        return false;
    // The match is exact, including case: "tank" is refused where "Tank" passes.
    if (std::find(std::begin(MissionTable::kKinds), std::end(MissionTable::kKinds), out.kind) ==
        std::end(MissionTable::kKinds))
        return r.fail("kind",
                      "unknown kind '" + out.kind + "' (Human, EnemyRPG, Tank, Heli or Jet)");
    return true;
}

bool readMission(const json& m, const std::string& pointer, const std::string& file,
                 std::vector<std::string>& problems, MissionEntry& out) {
    if (!m.is_object()) {
        problems.push_back(file + ": " + pointer + ": expected an object");
        return false;
    }
    EntryReader r{m, pointer, file, problems};
    if (!r.text("name", out.name) || !r.text("objective", out.objective) ||
        !r.text("typeText", out.typeText))
        return false;
    // The kind is tested before the value is taken, because converting a text to a number would
    // throw. Both ends are allowed, and the whole numbers 0 and 1 pass too.
    auto type = m.find("typeValue");
    if (type == m.end() || !type->is_number() || type->get<double>() < 0.0 ||
        type->get<double>() > 1.0)
        return r.fail("typeValue", "expected a number from 0 to 1");
    out.typeValue = type->get<float>();
    auto list = m.find("challenges");
    // The key must be present, but an empty array is accepted and gives a mission without
    // challenges.
    if (list == m.end() || !list->is_array())
        return r.fail("challenges", "expected an array");
    for (std::size_t i = 0; i < list->size(); ++i) {
        MissionChallenge c;
        std::string at = pointer + "/challenges/" + std::to_string(i);
        if (!readChallenge((*list)[i], at, file, problems, c))
            return false;
        // The mission's tracker keeps one target per kind.
        for (const MissionChallenge& earlier : out.challenges)
            if (earlier.kind == c.kind) {
                problems.push_back(file + ": " + at + "/kind: '" + c.kind +
                                   "' has a challenge already; a mission counts each kind once");
                return false;
            }
        out.challenges.push_back(std::move(c));
    }
    return true;
}

} // namespace

MissionTable MissionTable::parse(std::string_view text, const std::string& file,
                                 std::vector<std::string>& problems) {
    MissionTable table;
    // With exceptions switched off, a syntax error yields a discarded value that the next test
    // catches.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        problems.push_back(file + ": malformed JSON");
        return table;
    }
    auto list = doc.is_object() ? doc.find("missions") : doc.end();
    // The object test comes first, so the iterator is dereferenced only when the key was found.
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        problems.push_back(file + ": /missions: expected an array of missions");
        return table;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        MissionEntry entry;
        // Stopping keeps positions true to the file: if entry 2 of 0 to 3 is bad, the table holds
        // 0 and 1. Skipping it would give mission 3 the index 2.
        if (!readMission((*list)[i], "/missions/" + std::to_string(i), file, problems, entry))
            break;
        table.missions_.push_back(std::move(entry));
    }
    return table;
}

MissionTable MissionTable::load(const std::filesystem::path& path,
                                std::vector<std::string>& problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back(path.string() + ": cannot be read");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path.string(), problems);
}

const MissionTable& MissionTable::current() {
    // Being static, the empty table can be returned by reference. It is not stored under a folder,
    // so a later call with a loader still reads the file.
    static const MissionTable empty;
    SceneLoader* loader = SceneLoader::current();
    if (!loader)
        return empty;
    auto it = byFolder_.find(loader->contentRoot());
    // The result is stored even when reading failed, so a broken file is reported once and not
    // read again on each call.
    if (it == byFolder_.end()) {
        std::vector<std::string> problems;
        auto table =
            std::make_shared<const MissionTable>(load(loader->contentRoot() / kFile, problems));
        for (const auto& p : problems)
            Log::error("[MissionTable] " + p);
        it = byFolder_.emplace(loader->contentRoot(), std::move(table)).first;
    }
    return *it->second;
}

// Returns null outside the table, so callers must check. The pointer leads into the table's own
// vector and is valid only while that table lives.
const MissionEntry* MissionTable::mission(int index) const {
    if (index < 0 || index >= static_cast<int>(missions_.size()))
        return nullptr;
    return &missions_[static_cast<std::size_t>(index)];
}

} // namespace kv
