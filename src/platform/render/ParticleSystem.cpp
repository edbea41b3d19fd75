/*
 * Simulates particles on the CPU: each update ages and moves the live ones, removes the expired,
 * then emits new ones if playing. Emission is counted in fractions carried between frames, so the
 * rate holds at any frame length.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace kv {

KV_REGISTER(ParticleSystem) {
    KV_FIELD(emissionRate);
    KV_FIELD(startLifetime);
    KV_FIELD(startSpeed);
    KV_FIELD(startSize);
    KV_FIELD(startColor);
    KV_FIELD(coneAngle);
    KV_FIELD(maxParticles);
    KV_FIELD(playOnAwake);
    t.op("Play", &ParticleSystem::play);
    t.op("Stop", &ParticleSystem::stop);
}

// Own generator: visual noise must not use up the game's seeded random numbers.
float ParticleSystem::random01() {
    return noise_.unit();
}

void ParticleSystem::play() {
    playing_ = true;
    everPlayed_ = true;
}

void ParticleSystem::stop() {
    playing_ = false;
    pending_ = 0.0f;
}

void ParticleSystem::onEnable() {
    // Once play() has run, enabling the object again does not restart a system that was stopped.
    if (playOnAwake && !everPlayed_)
        play();
}

void ParticleSystem::emit(int count) {
    const Transform& t = transform();
    const Vector3 origin = t.position();
    const Quaternion facing = t.rotation();
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        // The square root spreads directions about evenly over the cone instead of crowding its
        // axis: a draw of 0.25 gives half of coneAngle, so a quarter of the particles fall within
        // the inner half.
        const float tilt = coneAngle * std::sqrt(random01());
        const float turn = 360.0f * random01();
        const Vector3 dir = facing * (Quaternion::euler(0.0f, 0.0f, turn) *
                                      (Quaternion::euler(tilt, 0.0f, 0.0f) * Vector3::forward()));
        particles_.push_back({origin, dir * startSpeed, 0.0f, std::max(1e-3f, startLifetime)});
    }
}

void ParticleSystem::update() {
    const float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    // Runs before emission, so new particles start the frame at age 0 and at the origin.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_)
        return;
    // At rate 10 and a 0.25 s frame, 2.5 are owed: 2 are emitted and 0.5 waits. Particles refused
    // by maxParticles are not owed later.
    pending_ += std::max(0.0f, emissionRate) * dt;
    const int whole = static_cast<int>(std::floor(pending_));
    pending_ -= static_cast<float>(whole);
    emit(whole);
}

} // namespace kv
