/*
 * Turns the scene list file into entries sorted by position and finds them again by position or
 * name. Reading takes each array element through its checks in turn and keeps it only if its three
 * values are usable and its position and name are still free. A fault in one element goes to the
 * caller's problem list and the reading goes on with the next.
 */
#include "platform/scene/SceneList.h"

#include "platform/scene/ContentFiles.h"
#include "platform/scene/JsonPointer.h"

#include <algorithm>

namespace kv {

SceneList SceneList::read(const std::filesystem::path& root, ContentProblems& problems) {
    SceneList list;
    auto doc = ContentFiles::readJson(root, kFile, problems);
    if (!doc)
        return list;
    auto fail = [&](const std::string& where, std::string message) {
        problems.push_back({kFile, where, std::move(message)});
    };
    auto scenes = doc->is_object() ? doc->find("scenes") : doc->end();
    if (!doc->is_object() || scenes == doc->end() || !scenes->is_array()) {
        fail("", "expected {\"scenes\": [...]}");
        return list;
    }
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const auto& s = (*scenes)[i];
        std::string at = pointerJoin("/scenes", i);
        if (!s.is_object()) {
            fail(at, "expected {position, name, file}");
            continue;
        }
        auto position = s.find("position"), name = s.find("name"), file = s.find("file");
        // The type is checked before the value is read, and both bounds are inclusive: 0 and
        // 100000 pass, -1 and 100001 don't.
        if (position == s.end() || !position->is_number_integer() || position->get<long>() < 0 ||
            position->get<long>() > 100000) {
            fail(pointerJoin(at, "position"), "expected a position from 0");
            continue;
        }
        if (name == s.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
            fail(pointerJoin(at, "name"), "expected the scene's name");
            continue;
        }
        if (file == s.end() || !file->is_string()) {
            fail(pointerJoin(at, "file"), "expected the scene file's name");
            continue;
        }
        // An unknown key is reported, yet the entry is still taken.
        for (auto& [key, v] : s.items())
            if (key != "position" && key != "name" && key != "file")
                fail(pointerJoin(at, key), "unknown key '" + key + "'");
        SceneEntry e{position->get<int>(), name->get<std::string>(), file->get<std::string>()};
        // The first holder wins: with positions 0, 2, 0 the third element is reported and dropped.
        if (list.at(e.position)) {
            fail(pointerJoin(at, "position"), "duplicate position " + std::to_string(e.position));
            continue;
        }
        if (list.named(e.name)) {
            fail(pointerJoin(at, "name"), "duplicate name '" + e.name + "'");
            continue;
        }
        list.entries_.push_back(std::move(e));
    }
    // Positions may have gaps: 5, 0, 2 becomes 0, 2, 5, so a position isn't an index into the
    // entries.
    std::sort(list.entries_.begin(), list.entries_.end(),
              [](auto& a, auto& b) { return a.position < b.position; });
    return list;
}

// The pointer leads into the list's own storage; it is null for a position that no entry holds.
const SceneEntry* SceneList::at(int position) const {
    for (const SceneEntry& e : entries_)
        if (e.position == position)
            return &e;
    return nullptr;
}

const SceneEntry* SceneList::named(std::string_view name) const {
    for (const SceneEntry& e : entries_)
        if (e.name == name)
            return &e;
    return nullptr;
}

} // namespace kv
