/*
 * Fires projectiles from a set of muzzle points, paced by the game clock, and refills the magazine
 * with a routine. awake scales magazine size and fire interval from the stored tuning and fills in
 * a missing owner and audio source. Shoot spends one round, then spawns the flash, the projectiles
 * and the casing and plays a sound; on an empty magazine it sets Lock and starts Reload, which
 * clears Lock once full. Ammo, Lock, nextFireTime and currentOuter carry the state from one shot
 * to the next.
 */
#include "combat/WeaponLauncher.h"

#include "combat/DamageBase.h"
#include "combat/PlayerController.h"
#include "game/ProgressKeys.h"
#include "game/Spawn.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Find.h"
#include "platform/store/Prefs.h"

#include <cmath>

namespace kv {

KV_REGISTER(WeaponLauncher) {
    t.about("one weapon of the drone: fires its projectile from its muzzle points and reloads one "
            "shot per step");
    KV_FIELD(AmmoMult, "stored \"AmmoMult\" taken at start; also shortens the reload step");
    KV_FIELD(MissileOuter, "muzzle points, used in turn");
    KV_FIELD(Missile, "projectile template, one per shot");
    KV_FIELD(FireRate, "interval between shots (unit: s; scaled by the stored \"FireRate\")");
    KV_FIELD(Spread, "random deviation (unit: hundredths of the direction)");
    KV_FIELD(ForceShoot, "force applied once to a physics projectile");
    KV_FIELD(NumBullet, "projectiles per shot");
    KV_FIELD(Ammo, "shots left in the magazine");
    KV_FIELD(AmmoMax, "magazine size (scaled at start)");
    KV_FIELD(Shell, "template of the ejected casing");
    KV_FIELD(ShellOuter, "casing exit points");
    KV_FIELD(ShellLifeTime, "casing life (unit: s)");
    KV_FIELD(ShellOutForce, "force ejecting the casing");
    KV_FIELD(Muzzle, "template of the muzzle flash");
    KV_FIELD(MuzzleLifeTime, "flash life (unit: s)");
    KV_FIELD(SoundGun, "gun sounds, one picked at random per shot");
    KV_FIELD(target, "aim target (none: along the muzzle)");
    KV_FIELD(audioSource, "plays the gun sounds (found or added at start)");
    KV_FIELD(ShowCrosshair, "draw the crosshair");
    KV_FIELD(Lock, "firing is blocked until a reload fills the magazine");
    KV_OP(Shoot);
    t.op("Reload", &WeaponLauncher::StartReload);
}

namespace {
constexpr int kFirstMissionsCount = 5;
// Stored tuning beyond these bounds (a damaged or hand-edited store) is brought inside them,
// so a magazine never overflows and a reload step never waits forever.
constexpr float kMaxAmmoMult = 1000.0f;
constexpr float kMinFireRate = 0.01f, kMaxFireRate = 100.0f;

// A missing key reads as 1. A finite value outside the range goes to the nearer bound, so an ammo
// multiplier of 5000 becomes 1000, while NaN or infinity becomes 1. The corrected value is
// returned but not written back to the store.
float storedInRange(const char* key, float low, float high) {
    const float v = Prefs::getFloat(key, 1.0f);
    if (std::isfinite(v) && v >= low && v <= high)
        return v;
    const float fixed = std::isfinite(v) ? Mathf::clamp(v, low, high) : 1.0f;
    Log::warning(std::string("[WeaponLauncher] Stored ") + key + " " + std::to_string(v) +
                 " is out of range; using " + std::to_string(fixed) + ".");
    return fixed;
}
} // namespace

void WeaponLauncher::readStoredTuning() {
    const int miniGun = Prefs::getInt(keys::MiniGunSelected);
    // A selection outside 0 to 5 leaves Spread as the scene set it.
    if (miniGun >= 0 && miniGun <= 5)
        Spread = Prefs::getInt(
                     keys::modelUpgrade(keys::MiniGunSelected, 3, std::to_string(miniGun))) == 1
                     ? 0.0f
                     : 5.0f;
    // Missions 0 to 4 use fixed tuning. It is written to the store before the reads below pick it
    // up, and it replaces whatever was stored there.
    if (Prefs::getInt(keys::MissionSelected) < kFirstMissionsCount) {
        Prefs::setFloat(keys::AmmoMult, 10.0f);
        Prefs::setFloat(keys::FireRate, 0.5f);
        Spread = 0.0f;
    }
    AmmoMult = storedInRange(keys::AmmoMult, 1.0f, kMaxAmmoMult);
    Lock = false;
    per = 0.0f;
    // The cast drops the fraction: a multiplier of 2.7 doubles the magazine, though Reload still
    // divides by 2.7. The lower bound of 1 keeps the size from becoming 0. Both scalings work in
    // place, so a second run on the same launcher would multiply again.
    AmmoMax *= static_cast<int>(AmmoMult);
    FireRate *= storedInRange(keys::FireRate, kMinFireRate, kMaxFireRate);
}

void WeaponLauncher::awake() {
    readStoredTuning();
    if (auto found = Find::components<PlayerController>(true); !found.empty())
        P_Controller = found.front();
    // The topmost object counts as the shooter unless one was assigned. Projectiles ignore
    // collisions with it and can inherit its velocity.
    if (!Owner)
        Owner = &transform().root().gameObject();
    // An assigned source wins, then one already on the object, and only then is a new one added.
    if (!audioSource) {
        audioSource = getComponent<AudioSource>();
        if (!audioSource) {
            auto* source = gameObject().addComponent<AudioSource>();
            source->playOnAwake = false;
            audioSource = source;
        }
    }
}

void WeaponLauncher::update() {
    FillValue = AmmoMax > 0 ? static_cast<float>(Ammo) / static_cast<float>(AmmoMax) : 0.0f;
    // The stored flag is a one-time request: the first launcher to see it reloads and clears it,
    // so the others do not react.
    if (Prefs::getInt(keys::AutoReload) == 1) {
        StartReload();
        Prefs::setInt(keys::AutoReload, 0);
    }
}

void WeaponLauncher::StartReload() {
    startRoutine(Reload());
}

// Adds one round, then waits 2 / AmmoMult seconds: at a multiplier of 10 that is 0.2 s a round, or
// about 20 s for an empty magazine of 100. The full check comes at the top of the loop, so closing
// and unlocking follow one last wait after the final round.
Routine WeaponLauncher::Reload() {
    for (;;) {
        if (Ammo >= AmmoMax) {
            if (!CloseReloading.empty())
                CloseReloading.raise();
            Lock = false;
            co_return;
        }
        OpenReloading.raise();
        ++Ammo;
        per = static_cast<float>(Ammo) / static_cast<float>(AmmoMax);
        co_await WaitForSeconds{2.0f / AmmoMult};
    }
}

void WeaponLauncher::Shoot() {
    if (Ammo <= 0) {
        Lock = true;
        StartReload();
        // Starting the reload may already have added a round, so Ammo is tested again. Lock still
        // holds back the shot below until the magazine is full.
        if (Ammo <= 0)
            return;
    }
    // Only an empty magazine sets Lock here. A reload started through StartReload alone leaves it
    // as it is, so firing can go on while rounds are added.
    if (Lock)
        return;
    if (Time::time() <= nextFireTime + FireRate)
        return;
    nextFireTime = Time::time();
    torqueTemp = TorqueSpeedAxis;
    // A shot costs one round however many projectiles NumBullet asks for.
    --Ammo;

    Transform* outer = nullptr;
    // Muzzles take turns and wrap round: two of them give 0, 1, 0. An entry without an object
    // still uses up its turn, and that shot leaves from the launcher itself.
    if (!MissileOuter.empty()) {
        if (GameObject* o = MissileOuter[static_cast<std::size_t>(currentOuter)].get())
            outer = &o->transform();
        currentOuter = (currentOuter + 1) % static_cast<int>(MissileOuter.size());
    }
    const Transform& spawn = outer ? *outer : transform();
    const Vector3 position = spawn.position();
    const Quaternion rotation = spawn.rotation();

    if (GameObject* flash = Spawn::at(Muzzle, position, rotation, MuzzleLifeTime)) {
        Transform* parent = &transform();
        if (!MissileOuter.empty())
            if (GameObject* next = MissileOuter[static_cast<std::size_t>(currentOuter)].get())
                parent = &next->transform();
        flash->transform().setParent(parent);
    }
    if (Missile)
        for (int i = 0; i < NumBullet; ++i)
            fireOne(position, rotation);

    if (Shell) {
        Transform* exit = &transform();
        // The casing list may be shorter than the muzzle list, so the index is wrapped to its
        // size: index 3 with two exits takes exit 1.
        if (!ShellOuter.empty())
            if (GameObject* o =
                    ShellOuter[static_cast<std::size_t>(currentOuter) % ShellOuter.size()].get())
                exit = &o->transform();
        if (GameObject* shell =
                Spawn::at(Shell, exit->position(), Random::rotation(), ShellLifeTime))
            if (auto* body = shell->getComponent<Rigidbody>())
                body->addForce(exit->forward() * static_cast<float>(ShellOutForce));
    }
    if (!SoundGun.empty() && audioSource) {
        const auto& clip =
            SoundGun[static_cast<std::size_t>(Random::range(0, static_cast<int>(SoundGun.size())))];
        if (clip)
            audioSource->playOneShot(clip);
    }
    nextFireTime += FireRate;
}

void WeaponLauncher::fireOne(Vector3 position, Quaternion rotation) {
    const Vector3 r{Random::range(-Spread, Spread), Random::range(-Spread, Spread),
                    Random::range(-Spread, Spread)};
    // Without a target the shot follows the launcher's forward direction, not that of the muzzle.
    // With one, the direction runs from the launcher's position to the target, even though the
    // projectile appears at the muzzle.
    Vector3 u = transform().forward();
    if (GameObject* aim = target.get())
        u = (aim->transform().position() - transform().position()).normalized();
    GameObject* projectile = Spawn::at(Missile, position, rotation);
    if (!projectile)
        return;
    // The projectile appears close to its owner and would otherwise be able to collide with it on
    // leaving.
    if (GameObject* owner = Owner.get())
        Spawn::ignoreCollisions(*projectile, *owner);
    // Damage and movement are separate components and either may be absent, so each gets its own
    // copy of the owner and tags.
    if (auto* impact = projectile->getComponent<DamageBase>()) {
        impact->Owner = Owner;
        impact->TargetTag = TargetTag;
    }
    if (auto* mover = projectile->getComponent<WeaponBase>()) {
        mover->Owner = Owner;
        mover->Target = target;
        mover->TargetTag = TargetTag;
    }
    // Spread is in hundredths of the unit direction: 5 shifts each axis by at most 0.05, or about
    // 3 degrees for a sideways shift on one axis.
    const Vector3 v = u + r / 100.0f;
    projectile->transform().setForward(v);
    if (RigidbodyProjectile)
        if (auto* body = projectile->getComponent<Rigidbody>()) {
            // Starting from the owner's velocity keeps the shot's speed relative to a moving
            // shooter.
            if (GameObject* owner = Owner.get())
                if (auto* ownerBody = owner->getComponent<Rigidbody>())
                    body->setVelocity(ownerBody->velocity());
            body->addForce(v * ForceShoot);
        }
}

} // namespace kv
