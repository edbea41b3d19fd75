#pragma once

#include "platform/math/Vector3.h"

#include <vector>

namespace kv {

class GameObject;

// Keeps copies of an object alive in the scene, replacing those destroyed for as long as the
// mission runs, so the number of units it brings has no end. Implemented by `Spawner`
// (src/opponents/); the mission content check (src/mission/) counts what it brings.
class IUnitSpawner {
public:
    virtual ~IUnitSpawner() = default;
    // The object it copies, or null when it never spawns (no original, or none to keep).
    virtual const GameObject* spawnedOriginal() const = 0;
    // Corners and centre of the area where the copies appear.
    virtual std::vector<Vector3> spawnArea() const = 0;
};

} // namespace kv
