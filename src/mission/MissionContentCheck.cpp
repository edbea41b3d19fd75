/*
 * Walks the built scene once to collect its level scripts, enemy units, enemy spawners and drone
 * rig, then compares them with what the mission asks for. Kill needs and side challenges are
 * settled by counting units per tag, with a matching spawner standing for a supply that doesn't
 * run out. The positions of units, spawn areas and script targets are then tested against what the
 * rig can see, so that part comes last and is skipped when no sight can be had. Problems are
 * appended to the caller's list, so one run can report several.
 */
#include "mission/MissionContentCheck.h"

#include "game/IDroneReach.h"
#include "game/IEnemyUnit.h"
#include "game/ILevelObjective.h"
#include "game/IUnitSpawner.h"
#include "game/Seams.h"
#include "mission/DroneSight.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>

namespace kv {

namespace {

// The search compares the text of the tags, not their pointers, because `tag` is a std::string.
bool isUnitTag(const std::string& tag) {
    return std::find(std::begin(MissionContentCheck::kUnitTags),
                     std::end(MissionContentCheck::kUnitTags),
                     tag) != std::end(MissionContentCheck::kUnitTags);
}

struct Script {
    const ILevelObjective* seam;
    std::string name; // its class, for messages
};

struct Spawning {
    const GameObject* spawner;
    const IUnitSpawner* seam;
    const GameObject* original; // an enemy unit
};

// What the built scene holds, in hierarchy order.
struct Scan {
    std::vector<Script> scripts;
    std::vector<const GameObject*> units; // every enemy unit, whatever its tag
    std::vector<Spawning> spawners;       // those that bring enemy units
    const GameObject* rig = nullptr;

    // Visits an object before its children, so the lists keep hierarchy order and the first rig
    // met is the one kept. Each seam is tested on its own, so one object can land in several
    // lists.
    void add(const GameObject& o) {
        if (ILevelObjective* script = Seams::on<ILevelObjective>(o))
            scripts.push_back({script, Seams::component(script)->type().name()});
        if (Seams::on<IEnemyUnit>(o))
            units.push_back(&o);
        // A spawner without an original, or whose original is no enemy unit, is left out, so it
        // can't excuse a shortage of units.
        if (const auto* spawner = Seams::on<IUnitSpawner>(o))
            if (const GameObject* original = spawner->spawnedOriginal())
                if (Seams::on<IEnemyUnit>(*original))
                    spawners.push_back({&o, spawner, original});
        if (!rig && Seams::on<IDroneReach>(o))
            rig = &o;
        for (const Transform* child : o.transform().children())
            add(child->gameObject());
    }

    // Units an objective of `tag` counts ("" any enemy): how many are placed, and the first
    // spawner that keeps bringing more.
    int placed(const std::string& tag) const {
        // With units tagged Tank, Tank and Jet, "Tank" gives 2 and "" gives 3.
        return static_cast<int>(std::count_if(units.begin(), units.end(), [&](const GameObject* u) {
            return tag.empty() || u->tag() == tag;
        }));
    }
    // Null tells the caller that the placed count is all the scene offers for this tag.
    const GameObject* spawnerOf(const std::string& tag) const {
        for (const Spawning& s : spawners)
            if (tag.empty() || s.original->tag() == tag)
                return s.spawner;
        return nullptr;
    }
};

std::string number(float v) {
    char text[32];
    // Negative zero is turned into 0 so that no message reads "-0". to_chars writes no terminator,
    // so the string is built up to `end`.
    auto end = std::to_chars(text, text + sizeof text, v == 0.0f ? 0.0f : v).ptr;
    return std::string(text, end);
}

std::string at(Vector3 p) {
    return "(" + number(p.x) + ", " + number(p.y) + ", " + number(p.z) + ")";
}

std::string kind(const std::string& tag) {
    return tag.empty() ? "enemies" : tag;
}

} // namespace

void MissionContentCheck::check(const Mission& mission, ContentProblems& problems) {
    const auto problem = [&](const std::string& message) {
        problems.push_back(
            {mission.file, "", "mission " + std::to_string(mission.index) + ": " + message});
    };
    Scan scene;
    for (const GameObject* root : mission.roots)
        if (root)
            scene.add(*root);

    if (scene.scripts.empty())
        problem("no level script: nothing in the scene tells the mission's objective, so the "
                "mission can never end");
    for (const Script& script : scene.scripts) {
        for (const ILevelObjective::KillNeed& need : script.seam->killNeeds()) {
            const std::string what = std::to_string(need.count) + " " + kind(need.tag) +
                                     (need.field.empty() ? "" : " (" + need.field + ")");
            const int placed = scene.placed(need.tag);
            const GameObject* spawner = scene.spawnerOf(need.tag);
            // A spawner can make up a shortage, so a need of 5 with 3 placed is reported only when
            // no spawner matches the tag.
            if (!spawner && placed < need.count)
                problem(script.name + " needs " + what + " but the scene places " +
                        std::to_string(placed));
            if (!need.exact)
                continue;
            const std::string test = script.name + " tests " + kind(need.tag) +
                                     (need.field.empty() ? "" : " (" + need.field + ")") +
                                     " with '=' against " + std::to_string(need.count);
            const std::string must = "; the scene must hold exactly " + std::to_string(need.count);
            // An equality test fails on excess too: a spawner can carry the count past the number,
            // and 7 placed units overshoot a need of 5. Too few units without a spawner were
            // already reported above.
            if (spawner)
                problem(test + " but the spawner '" + spawner->name() + "' keeps bringing more" +
                        must);
            else if (placed > need.count)
                problem(test + " but the scene places " + std::to_string(placed) + must);
        }
        for (const std::string& field : script.seam->unsetReferences())
            problem(script.name + " needs its reference '" + field + "' set");
    }

    for (const Challenge& c : mission.challenges) {
        const int placed = scene.placed(c.kind);
        // A challenge is a minimum, so extra units or a matching spawner satisfy it.
        if (!scene.spawnerOf(c.kind) && placed < c.count)
            problem("the challenge " + c.name + " needs " + std::to_string(c.count) + " " + c.kind +
                    " but the scene places " + std::to_string(placed));
    }

    // The position checks below need a rig; the problems found so far stay in the list.
    if (!scene.rig) {
        problem("no drone rig: nothing in the scene tells where the player's camera can go");
        return;
    }
    std::string error;
    const std::optional<DroneSight> sight = DroneSight::of(*scene.rig, error);
    if (!sight) {
        problem(error);
        return;
    }
    // Returns whether `p` can be seen, and reports it if not. The pan area is asked only after
    // sees() fails, to tell a point beyond the bounds from one within them that stays out of view.
    const auto look = [&](const std::string& who, Vector3 p) {
        if (sight->sees(p))
            return true;
        if (!sight->overPanArea(p))
            problem(who + " at " + at(p) + " stands outside the drone rig's pan bounds (" +
                    sight->panText() + ")");
        else
            problem(who + " at " + at(p) + " is out of view from every pan position at the " +
                    "drone rig's heights (" + sight->heightsText() + ")");
        return false;
    };
    for (const GameObject* unit : scene.units)
        if (isUnitTag(unit->tag()))
            look(unit->tag() + " '" + unit->name() + "'", unit->transform().position());
    // The tag that matters is that of the unit brought, not the spawner's own. The first unseen
    // point ends the inner loop, so a spawner adds at most one problem here.
    for (const Spawning& s : scene.spawners)
        if (isUnitTag(s.original->tag()))
            for (Vector3 p : s.seam->spawnArea())
                if (!look(s.original->tag() + " units of the spawner '" + s.spawner->name() + "'",
                          p))
                    break;
    // Targets are checked whatever their tag; empty entries are skipped.
    for (const Script& script : scene.scripts)
        for (const GameObject* target : script.seam->objectiveTargets())
            if (target)
                look(script.name + "'s target '" + target->name() + "'",
                     target->transform().position());
}

} // namespace kv
