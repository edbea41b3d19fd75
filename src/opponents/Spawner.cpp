/*
 * Tops up a population counted by tag. Each frame update counts the tagged objects, advances a
 * frame counter and spawns at most one copy once there is both a shortage and a long enough wait.
 * spawnedOriginal and spawnArea describe the same behaviour to callers through the unit spawner
 * interface, so they must change together with update.
 */
#include "opponents/Spawner.h"

#include "game/Spawn.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Find.h"

namespace kv {

KV_REGISTER(Spawner) {
    t.about("keeps a number of copies of an object alive around itself");
    KV_FIELD(Objectman, "template and scene object whose tag is counted");
    KV_FIELD(timeSpawnMax, "frames between spawns (0 or less means 10)");
    KV_FIELD(enemyCount, "wanted number of objects");
    KV_FIELD(radian, "spawn scatter (unit: world units)");
}

void Spawner::start() {
    if (auto* renderer = getComponent<Renderer>())
        renderer->setEnabled(false);
}

void Spawner::update() {
    const GameObject* original = Objectman.get();
    if (!original)
        return;
    const auto alive = static_cast<float>(Find::objectsWithTag(original->tag()).size());
    // The counter also advances while the population is full, so a loss after a long full spell is
    // replaced at once instead of after another wait.
    timeSpawn += 1.0f;
    const int every = timeSpawnMax <= 0 ? 10 : timeSpawnMax;
    if (alive >= enemyCount || timeSpawn < static_cast<float>(every))
        return;
    const Vector3 offset{static_cast<float>(Random::range(-radian, radian)), kRise,
                         static_cast<float>(Random::range(-radian, radian))};
    if (GameObject* copy =
            Spawn::at(Objectman, transform().position() + offset, Quaternion::identity())) {
        const float s = original->transform().localScale().x;
        // Only the x scale is random; y and z both take the original's x scale, whatever its own y
        // and z are.
        copy->transform().setLocalScale({static_cast<float>(Random::range(5, 20)), s, s});
    }
    // Reset even when no copy was made, so a failed spawn waits a whole interval before the next
    // try.
    timeSpawn = 0.0f;
}

const GameObject* Spawner::spawnedOriginal() const {
    // It spawns while fewer than `enemyCount` carry the original's tag.
    return enemyCount > 0.0f ? Objectman.get() : nullptr;
}

std::vector<Vector3> Spawner::spawnArea() const {
    const Vector3 c = transform().position() + Vector3{0.0f, kRise, 0.0f};
    // A negative radian gives the same square as a positive one. The result is the centre first,
    // then the four corners, all at spawn height.
    const auto r = static_cast<float>(radian < 0 ? -radian : radian);
    return {c, c + Vector3{-r, 0, -r}, c + Vector3{r, 0, -r}, c + Vector3{-r, 0, r},
            c + Vector3{r, 0, r}};
}

} // namespace kv
