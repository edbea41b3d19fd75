/*
 * Keeps one process-wide state of four words, from which every draw is derived through nextUInt.
 * The same seed and order of calls give the same results; until initState is called, the seed is
 * 0.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace kv {

namespace {
struct State {
    std::uint32_t s[4];
};

// splitmix32 spreads one seed over the four state words.
State seeded(std::uint32_t seed) {
    State x{};
    // Each word mixes a different input through reversible steps, so the four differ and cannot
    // all be zero, a state the generator would never leave.
    for (auto& v : x.s) {
        seed += 0x9E3779B9u;
        std::uint32_t z = seed;
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        v = z ^ (z >> 16);
    }
    return x;
}

State& state() {
    static State st = seeded(0);
    return st;
}

std::uint32_t rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
} // namespace

std::array<std::uint32_t, 4> Random::currentState() {
    const auto& s = state().s;
    return {s[0], s[1], s[2], s[3]};
}

void Random::initState(std::uint32_t seed) {
    state() = seeded(seed);
}

std::uint32_t Random::nextUInt() {
    auto& st = state().s;
    std::uint32_t result = rotl(st[1] * 5, 7) * 9;
    std::uint32_t t = st[1] << 9;
    st[2] ^= st[0];
    st[3] ^= st[1];
    st[1] ^= st[2];
    st[0] ^= st[3];
    st[2] ^= t;
    st[3] = rotl(st[3], 11);
    return result;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Widened to 64 bits because the span can exceed int: -2000000000 to 2000000000 gives
    // 4000000000. For range(3, 7), a draw of 10 gives 3 + 10 % 4 = 5.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(nextUInt() % span));
}

float Random::value() {
    return static_cast<float>(nextUInt() / 4294967295.0);
}

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector3 Random::insideUnitSphere() {
    // Redraws points of the cube that fall outside the sphere, so the number of draws used varies.
    for (;;) {
        Vector3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f)
            return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float m = p.magnitude();
        // Too near the centre, dividing by the tiny length would give a poor direction.
        if (m > 1e-4f)
            return p / m;
    }
}

Quaternion Random::rotation() {
    // Uniform rotation (Shoemake's method).
    float u1 = value(), u2 = value() * 6.2831853f, u3 = value() * 6.2831853f;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}
        .normalized();
}

} // namespace kv
