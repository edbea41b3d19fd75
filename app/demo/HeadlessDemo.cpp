/*
 * Runs a spawner and a beacon on one object for a given number of frames, then reports their
 * counters and where the surviving wanderers ended up.
 */
#include "HeadlessDemo.h"

#include "DemoBeacon.h"
#include "DemoSpawner.h"
#include "DemoWanderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

#include <cstdio>

namespace kv::demo {

std::string runHeadlessDemo(int frames, std::uint32_t seed) {
    // Seeding comes before the world exists, so every random draw of the run follows from the
    // seed.
    Random::initState(seed);
    World world;
    GameObject* base = GameObject::create("Base");
    auto* spawner = base->addComponent<DemoSpawner>();
    auto* beacon = base->addComponent<DemoBeacon>();
    world.runFrames(frames);

    int alive = 0;
    Vector3 sum;
    for (GameObject* o : world.objects())
        if (o->getComponent<DemoWanderer>()) {
            ++alive;
            sum += o->transform().position();
        }
    char text[512];
    std::snprintf(text, sizeof text,
                  "frames %d, game time %.3f s, seed %u\n"
                  "spawned %d (named calls), alive %d, destroyed %d\n"
                  "pulses sent %d (routine), heard %d (notification)\n"
                  "wanderer position sum (%.4f, %.4f, %.4f)\n",
                  frames, world.time().time, seed, spawner->spawned, alive,
                  spawner->spawned - alive, beacon->sent, beacon->heard, sum.x, sum.y, sum.z);
    return text;
}

} // namespace kv::demo
