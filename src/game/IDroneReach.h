#pragma once

#include <vector>

namespace kv {

// Where the drone rig can take the player's camera: its root pans over a rectangle of the
// ground plane and eases to one of a few heights, the camera riding on it. Implemented by
// `SmoothMouseLook` (src/combat/); the mission content check (src/mission/) asks it which
// places the player can see.
class IDroneReach {
public:
    struct Reach {
        // The root's world position, x and z, stays within these.
        float minX = 0.0f, maxX = 0.0f;
        float minZ = 0.0f, maxZ = 0.0f;
        // The root's world heights it settles at.
        std::vector<float> heights;
        // The root keeps the rotation it was placed with; otherwise it turns level (no
        // rotation) once the opening delay is over.
        bool keepsRotation = false;
    };

    virtual ~IDroneReach() = default;
    virtual Reach reach() const = 0;
};

} // namespace kv
