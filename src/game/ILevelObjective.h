#pragma once

#include <string>
#include <vector>

namespace kv {

class GameObject;

// What a level script (src/mission/) needs of its scene to be winnable, told by the script
// itself so the content check can refuse a mission that could never be cleared.
class ILevelObjective {
public:
    // A number of destroyed enemies of one tag that the success test needs. `tag` is one of
    // the lockable enemy tags ("Human", "EnemyRPG", "Tank", "Heli", "Jet") or "" for any enemy;
    // `field` names the script field (or the fixed number) it comes from, for the message.
    struct KillNeed {
        std::string tag;
        int count = 0;
        // The test compares with "=": more units of the tag than `count` make the mission
        // unwinnable once the counter passes the target.
        bool exact = false;
        std::string field;
    };

    virtual ~ILevelObjective() = default;

    // The kills the success test needs; empty when it needs none (an escort, a crowd).
    virtual std::vector<KillNeed> killNeeds() const = 0;
    // Names of the reference fields the script needs and the scene left unset.
    virtual std::vector<std::string> unsetReferences() const = 0;
    // Objects the player must reach with the weapons (a captain, a tower, a weapon store).
    virtual std::vector<const GameObject*> objectiveTargets() const = 0;
};

} // namespace kv
