#include "opponents/EnemyShooting.h"

#include "game/IProjectileMover.h"
#include "game/Seams.h"
#include "game/Spawn.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/Templates.h"

#include <algorithm>
#include <optional>

namespace kv {

KV_REGISTER(EnemyShooting) {
    t.field("EnemyBullet", &EnemyShooting::EnemyBullet);
    t.field("Origin", &EnemyShooting::Origin);
    t.field("target", &EnemyShooting::target);
    t.field("Targets", &EnemyShooting::Targets);
    t.field("FIrstIns", &EnemyShooting::FIrstIns);
    t.field("RepeatIns", &EnemyShooting::RepeatIns);
    t.field("MinDistance", &EnemyShooting::MinDistance);
    t.field("DoNotLookat", &EnemyShooting::DoNotLookat);
    t.op("InstantiateRPG", &EnemyShooting::InstantiateRPG);
}

namespace {
constexpr float kGoneDistance = 1000.0f;
}

void EnemyShooting::start() {
    MuzzleFLASH = Template(Templates::find("MuzzleFlash"));
    if (MinDistance == 0.0f)
        MinDistance = 15.0f;
    if (FIrstIns == 0.0f)
        FIrstIns = 3.0f;
    if (RepeatIns == 0.0f)
        RepeatIns = 1.0f;
    Dist.assign(Targets.size(), 0.0f);
    distance = 0.0f;
    invokeRepeating("InstantiateRPG", FIrstIns, RepeatIns);
}

void EnemyShooting::onEnable() {
    enabled_.push_back(this);
}

void EnemyShooting::onDisable() {
    std::erase(enabled_, this);
}

void EnemyShooting::setFire(bool on) {
    if (auto* animator = getComponent<Animator>())
        animator->setBool("Fire", on);
}

void EnemyShooting::InstantiateRPG() {
    const Transform& origin = Origin ? Origin->transform() : transform();
    Dist.resize(Targets.size(), 0.0f);
    for (std::size_t i = 0; i < Targets.size(); ++i)
        if (GameObject* t = Targets[i].get())
            Dist[i] = Vector3::distance(origin.position(), t->transform().position());
    if (!DoNotLookat)
        if (GameObject* current = target.get())
            transform().lookAt(current->transform());

    // Target 0 starts the choice when present, else the previous choice does; a nearer later
    // target wins, ties keep the earlier one.
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < Targets.size(); ++i)
        if (target && Targets[i] == target)
            chosen = i;
    for (std::size_t i = 0; i < Targets.size(); ++i) {
        if (!Targets[i]) {
            Dist[i] = kGoneDistance;
            continue;
        }
        if (i == 0 || !chosen || Dist[i] < Dist[*chosen])
            chosen = i;
    }
    if (chosen)
        target = Targets[*chosen];
    distance = Dist.empty() ? 0.0f : *std::min_element(Dist.begin(), Dist.end());
    GameObject* current = target.get();
    if (!current) {
        setFire(true);
        return;
    }
    distance = Vector3::distance(origin.position(), current->transform().position());
    if (distance < MinDistance) {
        setFire(true);
        Spawn::at(MuzzleFLASH, origin.position(), origin.rotation(), 1.0f);
        if (GameObject* shot = Spawn::at(EnemyBullet, origin.position(), origin.rotation())) {
            Spawn::ignoreCollisions(*shot, gameObject());
            if (auto* mover = Seams::on<IProjectileMover>(*shot))
                mover->flyTo(current);
        }
    } else {
        setFire(false);
    }
}

} // namespace kv
