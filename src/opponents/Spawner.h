#pragma once

#include "game/IUnitSpawner.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Template.h"

namespace kv {

// Keeps a number of copies of an object alive around itself, one new copy at a time.
class Spawner : public Behaviour, public IUnitSpawner {
    KV_COMPONENT(Spawner, Behaviour)

public:
    Template Objectman;
    float timeSpawn = 0.0f; // (unit: frames)
    int timeSpawnMax = 0;   // frames between spawns; 0 or less means 10
    float enemyCount = 0.0f;
    int radian = 0;

    void start() override;
    void update() override;

    const GameObject* spawnedOriginal() const override;
    std::vector<Vector3> spawnArea() const override;

private:
    // Where a copy appears: above the spawner, within `radian` on the ground axes.
    static constexpr float kRise = 20.0f;
};

} // namespace kv
