/*
 * Puts template copies into the scene, schedules removals, stops a shot from hitting its shooter,
 * and plays random sounds. It keeps no state of its own, and a copy with a lifetime is removed
 * through the same call that callers use directly.
 */
#include "game/Spawn.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Templates.h"

namespace kv {

GameObject* Spawn::at(const Template& original, Vector3 position, Quaternion rotation,
                      float lifetime) {
    if (!original)
        return nullptr;
    GameObject* copy = Templates::instantiate(*original.get(), position, rotation);
    // A lifetime of 0 or below schedules nothing, so the copy stays until something else removes
    // it.
    if (copy && lifetime > 0.0f)
        remove(*copy, lifetime);
    return copy;
}

void Spawn::remove(GameObject& object, float delay) {
    if (World* world = World::current())
        world->destroy(object, delay);
}

// Pairs each projectile collider with each active one under the shooter's root: 2 against 3 makes
// 6 calls.
void Spawn::ignoreCollisions(GameObject& projectile, GameObject& shooter) {
    const auto own = projectile.getComponentsInChildren<Collider>(true);
    if (own.empty())
        return;
    // Only what can be met now: a switched-off part of the shooter's tree (a mission's unused
    // trigger) is not in the physics world at all.
    for (Collider* theirs :
         shooter.transform().root().gameObject().getComponentsInChildren<Collider>(true))
        if (theirs->isActiveAndEnabled())
            for (Collider* mine : own)
                Physics::ignoreCollision(*mine, *theirs);
}

void Spawn::playRandomAt(const std::vector<std::shared_ptr<AudioClip>>& clips, Vector3 point) {
    if (clips.empty())
        return;
    // Relies on range leaving out its upper bound: with 3 clips the index must be 0, 1 or 2.
    const auto& clip =
        clips[static_cast<std::size_t>(Random::range(0, static_cast<int>(clips.size())))];
    if (clip)
        AudioSource::playClipAtPoint(clip, point);
}

} // namespace kv
