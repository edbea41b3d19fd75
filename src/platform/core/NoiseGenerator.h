#pragma once

#include <cstdint>

namespace kv {

// A tiny deterministic generator (xorshift32) for visual and audio noise: the same seed
// always gives the same sequence, and it leaves the game's seeded Random untouched.
class NoiseGenerator {
public:
    explicit NoiseGenerator(std::uint32_t seed) : state_(seed ? seed : 1u) {}

    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // -1 .. 1
    float signedUnit() { return static_cast<float>(next()) / 2147483648.0f - 1.0f; }
    // 0 .. 1 (excluding 1)
    float unit() { return static_cast<float>(next() >> 8) / 16777216.0f; }

private:
    std::uint32_t state_;
};

} // namespace kv
