/*
 * Runs an enemy unit from patrol to payout. start() scales the damage fields by the equipped
 * weapons and hands the patrol to PatrolStart; update() refreshes the health bar and moves the
 * unit. Collisions are sorted by projectile tag and take health through hit() or kill through
 * destroyBy(), which counts the weapon's kill and calls Destroy_Me(). That method pays money and
 * score, asks the danger zone for its verdict, reports to the challenge tracker and removes the
 * object. The Destroyed flag lets this happen once.
 */
#include "opponents/EnemyAI.h"

#include "game/IChallengeTracker.h"
#include "game/ITargetLocks.h"
#include "game/Messages.h"
#include "game/MissionValues.h"
#include "game/ProgressKeys.h"
#include "game/ScoreNotification.h"
#include "game/Seams.h"
#include "game/Spawn.h"
#include "opponents/CheckEffectedCrowd.h"
#include "opponents/EnemyShooting.h"
#include "opponents/FreindTankAI.h"
#include "opponents/PatrolStart.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/StaticFields.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Find.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"

namespace kv {

KV_REGISTER(EnemyAI) {
    t.about("an enemy unit: patrols, takes hits by projectile tag, pays money and score and counts "
            "for the mission when destroyed");
    KV_FIELD(SoundSource, "the scene's shared sound source (found on 'SoundsSource' at start)");
    KV_FIELD(DeathSound, "played when destroyed");
    KV_FIELD(patrol, "patrol points, visited in order");
    KV_FIELD(MyDestroyEffect, "wreck or blast left on destruction");
    KV_FIELD(Currentpoint, "index of the patrol point being approached");
    KV_FIELD(moveSpeed, "patrol speed, also scales turning (unit: world units/s)");
    KV_FIELD(MyHealthBar, "fill image showing TotalHealth");
    KV_FIELD(Health_bullet,
             "health one bullet hit takes, scaled by the equipped mini-gun (1 = all)");
    KV_FIELD(
        Health_Messile,
        "health one missile hit takes, scaled by the equipped missile; above 1 kills outright");
    KV_FIELD(Health_Rocket, "health one rocket hit takes on an 'Enemy' or 'Heli'");
    KV_FIELD(Health_TargetMessil_Rocket, "not read");
    KV_FIELD(TotalHealth, "remaining health (1 = full)");
    KV_FIELD(Lock_UI, "lock mark, hidden until the player locks this unit");
    KV_FIELD(Human, "a missile kills it outright");
    KV_FIELD(ScoreShow, "score pop-up shown on destruction");
    KV_FIELD(scoreValue, "score written on destruction");
    KV_FIELD(Loop, "the patrol repeats; otherwise it stops after the last point");
    KV_FIELD(StopMe, "this unit no longer moves");
    KV_FIELD(DoNotLookat, "do not turn towards the patrol point");
    KV_FIELD(Rotationspeed, "turning factor (0 becomes 0.1)");
    KV_FIELD(Red_Zone,
             "a bomber standing among civilians: its danger zone (a child) gives the verdict");
    t.receive(Messages::lockUI, &EnemyAI::lockUI);
    KV_OP(Destroy_Me);
}

namespace {
// Damage multipliers of the equipped weapon model, and the extra factor of its first
// upgrade ("...SelectedUpgrade1" + model).
struct WeaponScale {
    float factor;
    float upgrade;
};
constexpr WeaponScale kMiniGunScale[] = {{1.3f, 1.2f}, {1.6f, 1.2f}, {2.0f, 1.2f},
                                         {2.5f, 1.1f}, {2.8f, 1.1f}, {3.0f, 1.1f}};
constexpr WeaponScale kMissileScale[] = {{1.3f, 1.2f}, {1.6f, 1.2f}, {2.0f, 1.2f}, {2.5f, 1.1f}};

// The upgrade factor comes on top of the model's own: mini-gun model 2 turns 0.1 into 0.2, and
// into 0.24 when its first upgrade is stored as 1. A model index outside the table leaves the
// field as it was.
template <std::size_t N>
void scale(float& field, const WeaponScale (&table)[N], const char* selectedKey) {
    const int model = Prefs::getInt(selectedKey);
    if (model < 0 || model >= static_cast<int>(N))
        return;
    field *= table[model].factor;
    if (Prefs::getInt(keys::modelUpgrade(selectedKey, 1, std::to_string(model))) == 1)
        field *= table[model].upgrade;
}

// What destroying an enemy of each tag is worth, and the mission counter it raises.
struct Bounty {
    const char* tag;
    int money;
    int score;
    int* counter;
};
// Pointers to the counters let one loop in Destroy_Me() serve every row. A tag without a row, such
// as "Enemy", earns no money and raises no counter of its own, but still counts in Total_Kills and
// adds its scoreValue.
const Bounty kBounties[] = {
    {"Human", 10, 100, &MissionValues::Human_killed},
    {"Tank", 20, 500, &MissionValues::Tanks_destroyed},
    {"Heli", 40, 700, &MissionValues::Heli_destroyed},
    {"Jet", 50, 1000, &MissionValues::Jets_destroyed},
    {"EnemyRPG", 25, 600, &MissionValues::HumanRpg_killed},
};

} // namespace

// The fields are multiplied in place, so a second call on the same unit would compound the
// factors.
void EnemyAI::applyWeaponScaling() {
    scale(Health_bullet, kMiniGunScale, keys::MiniGunSelected);
    scale(Health_Messile, kMissileScale, keys::MessileSelected);
}

void EnemyAI::start() {
    if (Red_Zone) {
        EffectedCrowd = gameObject().getComponentInChildren<CheckEffectedCrowd>(true);
    }
    applyWeaponScaling();
    // This value multiplies the turning step, so 0 would keep the unit from turning at all.
    if (Rotationspeed == 0.0f)
        Rotationspeed = 0.1f;
    Destroyed = false;
    StopAll = false;
    Level_Arrange = nullptr;
    // Challenge tracking is optional: without this object Level_Arrange stays null and tracker()
    // returns null.
    if (GameObject* tracking = Find::objectNamed("LevelUIarrangments"))
        Level_Arrange = Seams::component(Seams::on<IChallengeTracker>(*tracking));
    if (Lock_UI)
        Lock_UI->setActive(false);
    Registered = false;
    PatrolStart::begin(transform(), patrol, Currentpoint, TotalHealth, MyHealthBar.get(),
                       SoundSource);
}

void EnemyAI::update() {
    // Comes before the movement checks, so a unit that stands still also shows its hits.
    if (MyHealthBar)
        MyHealthBar->setFillAmount(TotalHealth);
    if (StopAll || StopMe || patrol.empty())
        return;
    GameObject* point = patrol[static_cast<std::size_t>(Currentpoint)].get();
    // A point counts as reached from 5 units away, so the unit heads for the next one before it
    // gets there.
    if (point && Vector3::distance(transform().position(), point->transform().position()) < 5.0f) {
        if (++Currentpoint >= static_cast<int>(patrol.size())) {
            Currentpoint = 0;
            // StopMe takes hold from the next frame; in this one the unit still makes a step
            // towards point 0.
            if (!Loop)
                StopMe = true;
        }
        point = patrol[static_cast<std::size_t>(Currentpoint)].get();
    }
    if (!point)
        return;
    const Vector3 goal = point->transform().position();
    transform().setPosition(
        Vector3::moveTowards(transform().position(), goal, moveSpeed * Time::deltaTime()));
    const Vector3 toGoal = goal - transform().position();
    // A unit that has landed on its goal has no direction left to face, so its rotation stays.
    if (!DoNotLookat && toGoal.sqrMagnitude() > 1e-6f)
        transform().setRotation(Quaternion::slerp(transform().rotation(),
                                                  Quaternion::lookRotation(toGoal),
                                                  moveSpeed * Rotationspeed * Time::deltaTime()));
}

void EnemyAI::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || Destroyed)
        return;
    const std::string& projectile = collision.gameObject->tag();
    const std::string& own = tag();
    if (projectile == "Bullet") {
        hit(Health_bullet, MissionValues::Bullet_kills);
    } else if (projectile == "Rocket") {
        // Rockets wear down units tagged "Enemy" or "Heli"; a unit with another tag dies from the
        // first one.
        if (own != "Enemy" && own != "Heli")
            destroyBy(MissionValues::Rocket_Kills);
        else
            hit(Health_Rocket, MissionValues::Rocket_Kills);
    } else if (projectile == "Messile") {
        // Health_Messile is already scaled by start(): 0.6 with missile model 2 becomes 1.2 and
        // kills outright.
        if (Human || Health_Messile > 1.0f)
            destroyBy(MissionValues::Messile_Kills);
        else
            hit(Health_Messile, MissionValues::Messile_Kills);
    } else if (projectile == "Target_Messile") {
        // The unit dies from this projectile whether or not a Fighter with target locks is found.
        if (GameObject* fighter = Find::objectNamed("Fighter"))
            if (auto* locks = Seams::on<ITargetLocks>(*fighter))
                if (locks->lockCount() == 0)
                    locks->TurnON_ShootTarget_Once();
        destroyBy(MissionValues::TMessile_Kills);
    }
}

// The hit that destroys is the one that finds health at 0.01 or less, not the one that brings it
// there: at 1.0 health and 0.5 a hit, two hits lead to 0 and the third destroys the unit. The
// margin keeps a small rounding remainder from asking for one hit more.
void EnemyAI::hit(float amount, int& killCounter) {
    if (static_cast<double>(TotalHealth) > 0.01)
        TotalHealth -= amount;
    else
        destroyBy(killCounter);
}

void EnemyAI::destroyBy(int& killCounter) {
    // Checked here as well, because the weapon's counter goes up before Destroy_Me() makes its own
    // check.
    if (Destroyed)
        return;
    ++killCounter;
    Destroy_Me();
}

// Level_Arrange holds the tracker as a component, so the interface has to be cast back from it.
IChallengeTracker* EnemyAI::tracker() const {
    return Level_Arrange ? dynamic_cast<IChallengeTracker*>(Level_Arrange.get()) : nullptr;
}

void EnemyAI::lockUI() {
    if (Lock_UI)
        Lock_UI->setActive(true);
}

void EnemyAI::Destroy_Me() {
    // A second projectile in the same frame must not pay twice.
    if (Destroyed)
        return;
    Spawn::at(MyDestroyEffect, transform().position(), transform().rotation());
    if (getComponent<EnemyShooting>())
        FreindTankAI::stop = false;
    // Set before the payout and the calls below, so that a call back into this unit from one of
    // them returns at the top.
    Destroyed = true;
    ++MissionValues::Total_Kills;
    for (const Bounty& b : kBounties) {
        if (tag() != b.tag)
            continue;
        // The same amount goes to the stored balance and to LevelCash: a "Tank" adds 20 to each
        // and 500 to the total score.
        Prefs::setInt(keys::Money, Prefs::getInt(keys::Money) + b.money);
        MissionValues::LevelCash += b.money;
        Prefs::setInt(keys::TotalScore, Prefs::getInt(keys::TotalScore) + b.score);
        ++*b.counter;
    }
    if (Red_Zone && EffectedCrowd)
        EffectedCrowd->CheckCount();
    if (IChallengeTracker* challenges = tracker())
        challenges->UpdateChallenges(tag());
    // The source is shared by the scene, so this death stays silent while the source is already
    // playing.
    if (AudioSource* source = SoundSource.get())
        if (!source->isPlaying() && DeathSound)
            source->playOneShot(DeathSound);
    if (ScoreShow)
        ScoreShow->setActive(true);
    // Score is overwritten with this unit's value, while TotalScore gains it on top of the bounty:
    // a "Tank" with scoreValue 50 raises the total by 550.
    Prefs::setInt(keys::Score, scoreValue);
    Prefs::setInt(keys::TotalScore, Prefs::getInt(keys::TotalScore) + scoreValue);
    // Must follow both writes to TotalScore, since TotalScoreDisplay reads the stored value when
    // it hears this event.
    IncreaseScore.raise();
    Spawn::remove(gameObject());
}

} // namespace kv
