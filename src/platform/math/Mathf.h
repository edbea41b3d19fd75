#pragma once

#include <cmath>
#include <limits>

namespace kv {

// Scalar helpers. Angles are in degrees everywhere.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Machine epsilon of float (1.19e-7), the gap between 1 and the next float. Note: this is NOT
    // the smallest positive float (some engines call that Epsilon; it is useless as a tolerance).
    static constexpr float Epsilon = std::numeric_limits<float>::epsilon();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static constexpr float abs(float v) { return v < 0.0f ? -v : v; }
    static constexpr int abs(int v) { return v < 0 ? -v : v; }
    static constexpr float min(float a, float b) { return a < b ? a : b; }
    static constexpr int min(int a, int b) { return a < b ? a : b; }
    static constexpr float max(float a, float b) { return a > b ? a : b; }
    static constexpr int max(int a, int b) { return a > b ? a : b; }
    static float sqrt(float v) { return std::sqrt(v); }

    static constexpr float clamp(float v, float lo, float hi) {
        return v < lo ? lo : (v > hi ? hi : v);
    }
    static constexpr int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
    static constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to 0..1; 0 when a == b.
    static constexpr float inverseLerp(float a, float b, float value) {
        return a != b ? clamp01((value - a) / (b - a)) : 0.0f;
    }

    // t wrapped into [0, length) for any t, negative included. length must be > 0.
    static float repeat(float t, float length) {
        float r = std::fmod(t, length); // exact
        if (r < 0.0f) {
            r += length; // may round up to length for tiny negative r
        }
        return r >= length ? 0.0f : r;
    }
    // Bounces t between 0 and length.
    static float pingPong(float t, float length) {
        const float r = repeat(t, length * 2.0f);
        return length - abs(r - length);
    }

    // Shortest signed difference from current to target, in (-180, 180].
    static float deltaAngle(float current, float target) {
        float d = repeat(target - current, 360.0f);
        if (d > 180.0f) {
            d -= 360.0f;
        }
        return d;
    }
    // Lerp along the shortest way around the circle; t clamped. The result is not wrapped.
    static float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

    // Moves current toward target by at most maxDelta; returns target exactly once within reach.
    // A negative maxDelta moves away.
    static constexpr float moveTowards(float current, float target, float maxDelta) {
        if (abs(target - current) <= maxDelta) {
            return target;
        }
        return current + sign(target - current) * maxDelta;
    }
    // Like moveTowards, but the angles wrap around 360 (takes the shorter way).
    static float moveTowardsAngle(float current, float target, float maxDelta) {
        const float d = deltaAngle(current, target);
        if (-maxDelta < d && d < maxDelta) {
            return target;
        }
        return moveTowards(current, current + d, maxDelta);
    }

    // Rounds to the nearest integer, halves to the even neighbour (0.5 -> 0, 1.5 -> 2,
    // -0.5 -> 0, -1.5 -> -2), independent of the FPU rounding mode.
    static float round(float v) {
        const float f = std::floor(v);
        const float frac = v - f; // exact for floats
        if (frac < 0.5f) {
            return f;
        }
        if (frac > 0.5f) {
            return f + 1.0f;
        }
        return std::fmod(f, 2.0f) == 0.0f ? f : f + 1.0f;
    }
    static int roundToInt(float v) { return static_cast<int>(round(v)); }
    static int floorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int ceilToInt(float v) { return static_cast<int>(std::ceil(v)); }

    // True when a and b differ by less than a relative 1e-6 (absolute 8 * Epsilon near zero).
    static constexpr bool approximately(float a, float b) {
        return abs(b - a) < max(1e-6f * max(abs(a), abs(b)), Epsilon * 8.0f);
    }

    // Interpolates from -> to with a smoothed (3t^2 - 2t^3) t, clamped. This is an
    // interpolation, not GLSL smoothstep(edge0, edge1, x); for that write
    // smoothStep(0, 1, inverseLerp(edge0, edge1, x)).
    static constexpr float smoothStep(float from, float to, float t) {
        t = clamp01(t);
        t = t * t * (3.0f - 2.0f * t);
        return from + (to - from) * t;
    }

    // Critically damped spring toward target (Game Programming Gems 4, 1.10). velocity is state
    // kept by the caller; maxSpeed may be Infinity. deltaTime <= 0 leaves everything unchanged.
    static float smoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
        if (deltaTime <= 0.0f) {
            return current;
        }
        smoothTime = max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float originalTarget = target;
        const float maxChange = maxSpeed * smoothTime;
        const float change = clamp(current - target, -maxChange, maxChange);
        target = current - change;
        const float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * e;
        float output = target + (change + temp) * e;
        // Never overshoot the original target.
        if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
            output = originalTarget;
            velocity = 0.0f;
        }
        return output;
    }
};

} // namespace kv
