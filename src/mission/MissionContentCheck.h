#pragma once

#include "platform/scene/ContentProblem.h"

#include <string>
#include <vector>

namespace kv {

class GameObject;

// Whether a built mission scene can be won, from what its parts tell through the seams of
// src/game/: the level script (`ILevelObjective`) says what it needs, the enemy units
// (`IEnemyUnit`, by tag) and spawners (`IUnitSpawner`) what the scene holds, and the drone rig
// (`IDroneReach`) where the player can look. The objects are only built, never woken, so all
// of it comes from their fields. Called by the content check (app/) for every mission scene.
class MissionContentCheck {
public:
    // A side challenge of the mission table: destroy `count` units tagged `kind`.
    struct Challenge {
        std::string kind;
        int count = 0;
        std::string name; // how the message names it
    };

    struct Mission {
        int index = 0;
        std::string file; // the scene file, relative to the content folder
        std::vector<GameObject*> roots;
        std::vector<Challenge> challenges;
    };

    // The tags the target-missile rack locks; units with them are the counted ones.
    static constexpr const char* kUnitTags[] = {"Human", "EnemyRPG", "Tank", "Heli", "Jet"};

    // Adds one problem per fault, each "mission N: ..." under the scene file.
    static void check(const Mission& mission, ContentProblems& problems);
};

} // namespace kv
