/*
 * Runs a gunner on a repeating timer instead of per frame. After start has filled in the defaults,
 * each InstantiateRPG step measures the targets, turns the unit, picks a target and shoots when it
 * is in range, so the turn uses the target chosen by the step before. Enabling and disabling keep
 * a shared list of gunners, which FreindTankAI reads to decide whether it may drive on.
 */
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
    t.about("a gunner: fires enemy bullets at the nearest of its targets in range");
    KV_FIELD(EnemyBullet, "template of the bullet (with MoverBullet)");
    KV_FIELD(Origin, "the muzzle");
    KV_FIELD(target, "the target aimed at now");
    KV_FIELD(Targets, "the targets to choose the nearest from");
    KV_FIELD(FIrstIns, "wait before the first shot (unit: s; 0 means 3)");
    KV_FIELD(RepeatIns, "wait between shots (unit: s; 0 means 1)");
    KV_FIELD(MinDistance, "firing range (unit: world units; 0 means 15)");
    KV_FIELD(DoNotLookat, "do not turn towards the target");
    KV_OP(InstantiateRPG);
}

namespace {
constexpr float kGoneDistance = 1000.0f;
}

void EnemyShooting::start() {
    MuzzleFLASH = Template(Templates::find("MuzzleFlash"));
    // Zero stands for unset, and the waits must have their defaults before the repeating call
    // below is armed with them.
    if (MinDistance == 0.0f)
        MinDistance = 15.0f;
    if (FIrstIns == 0.0f)
        FIrstIns = 3.0f;
    if (RepeatIns == 0.0f)
        RepeatIns = 1.0f;
    Dist.assign(Targets.size(), 0.0f);
    distance = 0.0f;
    invokeRepeating(&EnemyShooting::InstantiateRPG, FIrstIns, RepeatIns);
}

void EnemyShooting::onEnable() {
    enabled_.push_back(this);
}

void EnemyShooting::onDisable() {
    // The list holds raw pointers, so an entry must leave it while the gunner still exists.
    std::erase(enabled_, this);
}

void EnemyShooting::setFire(bool on) {
    if (auto* animator = getComponent<Animator>())
        animator->setBool("Fire", on);
}

void EnemyShooting::InstantiateRPG() {
    const Transform& origin = Origin ? Origin->transform() : transform();
    // Targets can change size after start, so Dist is matched to it before it is indexed.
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
        // With live targets at 12, 9 and 9, index 0 is taken, index 1 replaces it and index 2
        // loses the tie.
        if (i == 0 || !chosen || Dist[i] < Dist[*chosen])
            chosen = i;
    }
    // With no live entry in Targets, target keeps what it held, so one assigned from outside the
    // list is still fired at.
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
            // The bullet appears at the muzzle and would otherwise collide with its own gunner.
            Spawn::ignoreCollisions(*shot, gameObject());
            if (auto* mover = Seams::on<IProjectileMover>(*shot))
                mover->flyTo(current);
        }
    } else {
        setFire(false);
    }
}

} // namespace kv
