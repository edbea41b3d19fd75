/*
 * Drives a tank along its route and holds it still while it is under fire. PatrolStart puts it on
 * the first point, then update moves it each frame unless stop is set. An enemy bullet sets stop,
 * and update lifts it again once EnemyShooting lists no live gunner. Both stop and StaticDestroyed
 * are shared by all tanks, so starting one tank resets them for the others too.
 */
#include "opponents/FreindTankAI.h"

#include "game/MissionValues.h"
#include "opponents/EnemyShooting.h"
#include "opponents/PatrolStart.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Find.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Image.h"

namespace kv {

KV_REGISTER(FreindTankAI) {
    t.about("the friendly tank: drives its route, halts under fire, fails escort missions when "
            "destroyed");
    KV_FIELD(patrol, "route points");
    KV_FIELD(MyDestroyEffect, "wreck left on destruction");
    KV_FIELD(Currentpoint, "route point being approached");
    KV_FIELD(moveSpeed, "driving speed (unit: world units/s)");
    KV_FIELD(MyHealthBar, "fill image showing TotalHealth");
    KV_FIELD(Health_bullet, "health one enemy bullet takes (1 = all)");
    KV_FIELD(TotalHealth, "remaining health (1 = full)");
    KV_FIELD(Destroyed, "set on destruction");
    KV_FIELD(SoundSource, "the shared sound source (found on 'SoundsSource' at start)");
    KV_FIELD(Sound_Attack, "played when the tank first comes under fire");
    KV_FIELD(Loop, "restart the route after the last point");
}

namespace {
// Compared with squared distances, so it means 0.00001 units. So tight a limit works because
// moveTowards lands exactly on the goal instead of stepping past it.
constexpr float kOnPoint = 1e-10f;

// An attacker is a gunner still in the fight: enabled and not on its way out.
bool anyLiveGunner() {
    for (const EnemyShooting* gunner : EnemyShooting::enabledGunners())
        if (!gunner->gameObject().isDestroyPending())
            return true;
    return false;
}
} // namespace

void FreindTankAI::start() {
    Destroyed = false;
    stop = false;
    StaticDestroyed = false;
    PatrolStart::begin(transform(), patrol, Currentpoint, TotalHealth, MyHealthBar.get(),
                       SoundSource);
}

void FreindTankAI::update() {
    if (MyHealthBar)
        MyHealthBar->setFillAmount(TotalHealth);
    // A bullet still in flight when the last gunner died halts the tank once more; with nobody
    // left to destroy, nothing else would ever let it move on.
    if (stop && !anyLiveGunner())
        stop = false;
    if (stop || patrol.empty())
        return;
    // Currentpoint advances only while it is below last, so the index stays inside the route: with
    // three points it ends at 2.
    const int last = static_cast<int>(patrol.size()) - 1;
    GameObject* point = patrol[static_cast<std::size_t>(Currentpoint)].get();
    if (!point)
        return;
    // The tank parks for good at its last point: Loop never comes into play.
    if ((transform().position() - point->transform().position()).sqrMagnitude() < kOnPoint &&
        Currentpoint < last) {
        point = patrol[static_cast<std::size_t>(++Currentpoint)].get();
        if (!point)
            return;
    }
    const Vector3 goal = point->transform().position();
    transform().setPosition(
        Vector3::moveTowards(transform().position(), goal, moveSpeed * Time::deltaTime()));
    // On the goal itself there is no direction left to face, so the last heading is kept.
    if ((goal - transform().position()).sqrMagnitude() >= kOnPoint)
        transform().lookAt(goal);
}

void FreindTankAI::onCollisionEnter(const Collision& collision) {
    // Once Destroyed is set, further contacts are ignored; a second one would raise friendKilled
    // again and leave another wreck.
    if (!collision.gameObject || Destroyed)
        return;
    const std::string& tag = collision.gameObject->tag();
    if (tag == "BulletEnemy") {
        if (!stop) {
            if (AudioSource* source = SoundSource.get();
                source && Sound_Attack && !source->isPlaying())
                source->playOneShot(Sound_Attack);
            stop = true;
        }
        // Health is tested before the bullet is subtracted. At 0.25 per bullet, four bullets take
        // it from 1 to 0 and the fifth destroys the tank.
        if (static_cast<double>(TotalHealth) > 0.01)
            TotalHealth -= Health_bullet;
        else
            destroyTank();
    } else if (tag == "Grenad") {
        destroyTank();
    }
}

void FreindTankAI::destroyTank() {
    // The static flag and the counter outlive the tank, so they can still be read after the object
    // is gone.
    StaticDestroyed = true;
    Destroyed = true;
    ++MissionValues::friendKilled;
    if (GameObject* effect = MyDestroyEffect.get())
        Templates::instantiate(*effect, transform().position(), Quaternion::identity());
    World::current()->destroy(gameObject());
}

} // namespace kv
