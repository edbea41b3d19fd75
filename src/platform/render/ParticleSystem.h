#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/NoiseGenerator.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace kv {

struct Particle {
    Vector3 position; // world space
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
};

// Emits particles from its object along its forward within a cone, in game time. `stop` ends
// emission and lets the live particles finish; an emission rate of 0 does the same while the
// system keeps playing.
class ParticleSystem : public Behaviour {
    KV_COMPONENT(ParticleSystem, Behaviour)

public:
    float emissionRate = 10.0f; // (unit: particles per second)
    float startLifetime = 1.0f; // (unit: seconds)
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float coneAngle = 25.0f; // half angle (unit: degrees)
    int maxParticles = 1000;
    bool playOnAwake = true;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    void emit(int count);
    void clear() { particles_.clear(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void onEnable() override;
    void update() override;

private:
    float random01();

    bool playing_ = false;
    bool everPlayed_ = false;
    float pending_ = 0.0f; // fraction of a particle owed to the next frame
    NoiseGenerator noise_{0x2545F491u};
    std::vector<Particle> particles_;
};

} // namespace kv
