#pragma once

#include "game/IDroneReach.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <optional>
#include <string>

namespace kv {

class GameObject;

// What the player can bring into the drone camera's picture: the camera rides on the rig's
// root, which pans over its rectangle and settles at its heights. A point counts as seen
// when, from some pan position at one of the heights, it lies well inside the picture:
// inside the middle nine tenths of it at the narrowest screen the game runs on (4:3), in
// front of the near plane and before the fog has half covered it. Terrain and buildings in
// between are not considered.
class DroneSight {
public:
    static constexpr float kEdgeMargin = 0.9f;
    static constexpr float kNarrowestAspect = 4.0f / 3.0f;
    // The fog runs from 35% of the far plane to the far plane: at two thirds it is half.
    static constexpr float kFogDepth = 2.0f / 3.0f;

    // `cameraOffset` and `cameraRotation`: the camera's place relative to a root at the
    // origin, in world axes, once the rig has turned to its running rotation.
    DroneSight(IDroneReach::Reach reach, Vector3 cameraOffset, Quaternion cameraRotation,
               float fieldOfView, float nearClip, float farClip);

    // The rig's sight from its placed objects (the rig root takes IDroneReach, the first
    // camera below it is the player's); empty with `error` set when it has no camera.
    static std::optional<DroneSight> of(const GameObject& rig, std::string& error);

    bool sees(Vector3 point) const;
    // The ground rectangle over which the camera itself can be brought.
    bool overPanArea(Vector3 point) const;
    // "x -180 to 180, z -200 to 160", for messages.
    std::string panText() const;
    // "20 and 0", the root's heights, for messages.
    std::string heightsText() const;

private:
    bool seesFrom(float height, Vector3 point) const;

    IDroneReach::Reach reach_;
    Vector3 offset_;
    Vector3 right_, up_, forward_;
    float tanHalfV_, tanHalfH_;
    float near_, far_;
};

} // namespace kv
