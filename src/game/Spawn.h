#pragma once

#include "platform/core/Template.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <vector>

namespace kv {

class AudioClip;
class GameObject;

// The few scene operations every weapon and effect uses.
class Spawn {
public:
    // A copy of the template in the scene, removed after `lifetime` seconds when above 0;
    // null for an empty template.
    static GameObject* at(const Template& original, Vector3 position, Quaternion rotation,
                          float lifetime = 0.0f);
    // Removal at the end of this frame, or after `delay` game seconds.
    static void remove(GameObject& object, float delay = 0.0f);
    // The projectile's colliders stop meeting those under the shooter's top-level object: a
    // shot leaves from inside its own drone.
    static void ignoreCollisions(GameObject& projectile, GameObject& shooter);
    // One of the clips, chosen at random, played at a world point; nothing without clips.
    static void playRandomAt(const std::vector<std::shared_ptr<AudioClip>>& clips, Vector3 point);
};

} // namespace kv
