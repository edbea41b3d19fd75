/*
 * Builds keyframe tracks and samples them. Clips come either from shake, which generates fading
 * random keys, or from fromJson, which checks content before accepting it. Both produce keys in
 * ascending time order, and sample and length depend on that order without checking it.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/core/NoiseGenerator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace kv {

// Looks only at each track's last key, which is the latest because keys are in time order. A clip
// with no keys has length 0.
float AnimationClip::length() const {
    float end = 0.0f;
    if (!position.empty())
        end = std::max(end, position.back().time);
    if (!rotation.empty())
        end = std::max(end, rotation.back().time);
    if (!fill.empty())
        end = std::max(end, fill.back().time);
    return end;
}

// An empty track gives zero, which for position and rotation means no offset.
Vector3 AnimationClip::sample(const std::vector<Keyframe>& keys, float t) {
    if (keys.empty())
        return {};
    if (t <= keys.front().time)
        return keys.front().value;
    if (t >= keys.back().time)
        return keys.back().value;
    // The two clamps above leave t strictly between the first and last key, so next is neither
    // begin nor end and prev exists. With keys at 1 and 3, t = 1.5 gives a span of 2 and u = 0.25.
    // Where two inner keys share a time, the later one applies from that time on, which makes a
    // jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float v, const Keyframe& k) { return v < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float u = span > 0.0f ? (t - prev->time) / span : 1.0f;
    return Vector3::lerpUnclamped(prev->value, next->value, u);
}

std::shared_ptr<AnimationClip> AnimationClip::shake(std::string name, float length, int shakes,
                                                    float amplitude, float degrees, unsigned seed) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    shakes = std::max(1, shakes);
    // Keeps the fade's division by length away from zero.
    length = std::max(1e-3f, length);
    // Shakes look random but repeat exactly.
    NoiseGenerator noise(seed);
    auto unit = [&noise] { return noise.signedUnit(); };
    clip->position.push_back({0.0f, {}});
    clip->rotation.push_back({0.0f, {}});
    for (int i = 1; i <= shakes; ++i) {
        // Dividing by shakes + 1 leaves room for the closing zero key. A length of 1 with 4 shakes
        // puts keys at 0.2, 0.4, 0.6 and 0.8, with fades of 0.8, 0.6, 0.4 and 0.2.
        const float t = length * static_cast<float>(i) / static_cast<float>(shakes + 1);
        const float fade = 1.0f - t / length;
        // Each key draws five noise values, two here and three for the rotation. Braces evaluate
        // left to right, so the order is fixed; changing it would alter the shake that every seed
        // gives.
        clip->position.push_back({t, Vector3{unit(), unit(), 0.0f} * (amplitude * fade)});
        clip->rotation.push_back({t, Vector3{unit(), unit(), unit()} * (degrees * fade)});
    }
    clip->position.push_back({length, {}});
    clip->rotation.push_back({length, {}});
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const nlohmann::json& j, std::string name,
                                                       std::string_view source,
                                                       std::string& error) {
    // Built before name is moved into the clip, since later messages still need it.
    const std::string where = "The animation clip " + name + " in " + std::string(source) + ": ";
    if (!j.is_object()) {
        error = where + "must be an object";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean()) {
            error = where + "loop must be true or false";
            return nullptr;
        }
        clip->loop = it->get<bool>();
    }
    for (const char* track : {"position", "rotation", "fill"}) {
        auto it = j.find(track);
        if (it == j.end())
            continue;
        const std::string_view name(track);
        auto& keys = name == "position"   ? clip->position
                     : name == "rotation" ? clip->rotation
                                          : clip->fill;
        // A fill key is a time and one amount, the other tracks a time and three axes.
        const std::size_t width = name == "fill" ? 2 : 4;
        const char* shape = name == "fill" ? "[time, amount]" : "[time, x, y, z]";
        if (!it->is_array()) {
            error = where + track + " must be an array of " + shape;
            return nullptr;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const auto& k = (*it)[i];
            const bool ok = k.is_array() && k.size() == width &&
                            std::all_of(k.begin(), k.end(), [](auto& v) { return v.is_number(); });
            const float time = ok ? k[0].get<float>() : 0.0f;
            // Equal times are allowed, a step backwards is not. The first bad key rejects the
            // whole clip, so a caller does not get a partly filled one.
            if (!ok || !std::isfinite(time) || time < 0.0f ||
                (!keys.empty() && time < keys.back().time)) {
                error = where + track + "[" + std::to_string(i) + "] must be " + shape +
                        " with times from 0 upwards in order";
                return nullptr;
            }
            // A fill amount goes into x, where fillAt reads it.
            Vector3 value{k[1].get<float>(), 0.0f, 0.0f};
            if (width == 4)
                value = {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()};
            keys.push_back({time, value});
        }
    }
    return clip;
}

} // namespace kv
