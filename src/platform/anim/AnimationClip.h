#pragma once

#include "platform/math/Vector3.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct Keyframe {
    float time = 0.0f; // (unit: seconds from the clip's start)
    Vector3 value;
};

// Keyframed offsets of an object's local position and local rotation (Euler degrees), added
// to the pose the object had when the clip began, and the fill amount of the Image on the
// object (a value, not an offset: a loading bar filling as the clip runs); linear between
// keys, the first and last key held outside them. A clip whose keys end at zero returns its
// object to where it started.
class AnimationClip {
public:
    static constexpr const char* kAssetKind = "AnimationClip";

    std::string name;
    bool loop = false;
    std::vector<Keyframe> position;
    std::vector<Keyframe> rotation;
    std::vector<Keyframe> fill; // the amount in value.x

    // The last key time of any track.
    float length() const;
    Vector3 positionAt(float t) const { return sample(position, t); }
    Vector3 rotationAt(float t) const { return sample(rotation, t); }
    float fillAt(float t) const { return sample(fill, t).x; }

    // A camera shake: `shakes` offsets of up to `amplitude` (position) and `degrees`
    // (rotation) that die away over `length` seconds and end at zero. The same seed gives the
    // same shake.
    static std::shared_ptr<AnimationClip> shake(std::string name, float length, int shakes,
                                                float amplitude, float degrees, unsigned seed = 1);

    // From content: {"loop": false, "position": [[t, x, y, z], ...], "rotation": [...],
    // "fill": [[t, amount], ...]}.
    // On a problem returns null and sets `error` naming `source` and the key.
    static std::shared_ptr<AnimationClip> fromJson(const nlohmann::json& j, std::string name,
                                                   std::string_view source, std::string& error);

private:
    static Vector3 sample(const std::vector<Keyframe>& keys, float t);
};

} // namespace kv
