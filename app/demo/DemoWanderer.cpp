/*
 * Draws a random velocity of 1 to 3 units a second at the start and moves by it.
 */
#include "DemoWanderer.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace kv::demo {

KV_REGISTER(DemoWanderer) {}

void DemoWanderer::start() {
    velocity_ = Random::onUnitSphere() * Random::range(1.0f, 3.0f);
}

void DemoWanderer::fixedUpdate() {
    // Turning about the vertical axis alone leaves speed and climb unchanged.
    velocity_ = Quaternion::euler(0.0f, Random::range(-5.0f, 5.0f), 0.0f) * velocity_;
    transform().translate(velocity_ * Time::deltaTime(), Space::World);
}

} // namespace kv::demo
