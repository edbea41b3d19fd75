/*
 * A repeating named call creates an enemy-tagged object at the spawner's position and makes it
 * wander.
 */
#include "DemoSpawner.h"

#include "DemoWanderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace kv::demo {

KV_REGISTER(DemoSpawner) {
    KV_OP(Spawn);
}

void DemoSpawner::start() {
    invokeRepeating("Spawn", 0.5f, 0.5f);
}

void DemoSpawner::Spawn() {
    GameObject* drone = GameObject::create("Drone" + std::to_string(++spawned));
    drone->setTag("Enemy");
    drone->transform().setPosition(transform().position());
    drone->addComponent<DemoWanderer>();
    // One spawn per 0.5 s and a 2 s life leave about four alive at once.
    World::current()->destroy(*drone, 2.0f);
}

} // namespace kv::demo
