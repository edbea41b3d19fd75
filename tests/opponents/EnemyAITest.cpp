/*
 * Checks how an enemy turns projectile hits into lost health, kills, money and score, and how it
 * patrols and shows its lock mark. The tests put an EnemyAI on a tagged object, run one world
 * frame so that it sets itself up, then call its handlers directly or let time pass and read the
 * result. Totals live in static GameManager counters and in the preference store, so the loops
 * either clear them first or compare with a value read beforehand.
 */
#include "combat/CombatFixture.h"

#include "game/ProgressKeys.h"
#include "game/ScoreNotification.h"
#include "opponents/EnemyAI.h"

namespace kv::test {

class EnemyAITest : public CombatFixture {
protected:
    EnemyAI* enemy(const std::string& tag) {
        GameObject* o = object("Enemy " + tag, tag);
        return o->addComponent<EnemyAI>();
    }
    // One projectile object touches the enemy `times` times within the same frame. The collision
    // handler is called directly, so the hits need no physics step and add up before the enemy's
    // next update.
    void hitBy(EnemyAI& target, const std::string& projectileTag, int times = 1) {
        GameObject* p = object("Projectile", projectileTag);
        for (int i = 0; i < times; ++i)
            target.onCollisionEnter(touch(*p));
    }
};

TEST_F(EnemyAITest, EquippedWeaponsScaleTheDamageOfEachHit) {
    struct Case {
        const char* selectedKey;
        int model;
        int upgrade;
        float bullet, missile;
    };
    // The gun factor depends on model and upgrade: model 2 with its upgrade gives 0.01 x 2.0 x 1.2
    // = 0.024 per bullet. Gun model 6 and missile model 4 expect the plain 0.01 and 0.2 even with
    // the upgrade set.
    const Case cases[] = {
        {keys::MiniGunSelected, 0, 0, 0.01f * 1.3f, 0.2f},
        {keys::MiniGunSelected, 2, 1, 0.01f * 2.0f * 1.2f, 0.2f},
        {keys::MiniGunSelected, 3, 1, 0.01f * 2.5f * 1.1f, 0.2f},
        {keys::MiniGunSelected, 5, 0, 0.01f * 3.0f, 0.2f},
        {keys::MiniGunSelected, 6, 1, 0.01f, 0.2f},
        {keys::MessileSelected, 1, 1, 0.01f * 1.3f, 0.2f * 1.6f * 1.2f},
        {keys::MessileSelected, 3, 0, 0.01f * 1.3f, 0.2f * 2.5f},
        {keys::MessileSelected, 4, 1, 0.01f * 1.3f, 0.2f},
    };
    for (const Case& c : cases) {
        // Drops the selection and upgrade keys left by the previous row.
        store.deleteAll();
        // The defaults must come before the row's own choice, which overwrites one of them. Gun 0
        // without an upgrade stays selected in the missile rows, hence their 0.01 x 1.3 per
        // bullet.
        Prefs::setInt(keys::MiniGunSelected, 0);
        Prefs::setInt(keys::MessileSelected, -1);
        Prefs::setInt(c.selectedKey, c.model);
        Prefs::setInt(keys::modelUpgrade(c.selectedKey, 1, std::to_string(c.model)), c.upgrade);
        EnemyAI* e = enemy("Tank");
        world.frame();
        EXPECT_FLOAT_EQ(e->Health_bullet, c.bullet) << c.selectedKey << " " << c.model;
        EXPECT_FLOAT_EQ(e->Health_Messile, c.missile) << c.selectedKey << " " << c.model;
    }
}

TEST_F(EnemyAITest, HealthAtOneHundredthStillStandsAndTheNextHitDestroys) {
    Prefs::setInt(keys::MiniGunSelected, -1);
    Prefs::setInt(keys::MessileSelected, -1);
    EnemyAI* e = enemy("Enemy");
    world.frame();
    // Set after the frame, because the first frame writes this field from the equipped weapons.
    e->Health_bullet = 0.33f;
    hitBy(*e, "Bullet", 3); // 1 - 0.99 = 0.01
    EXPECT_FALSE(e->Destroyed);
    EXPECT_NEAR(e->TotalHealth, 0.01f, 1e-5f);
    hitBy(*e, "Bullet");
    EXPECT_TRUE(e->Destroyed);
    // An absolute count: four hits make one kill, and the counter has to be zero when the test
    // begins.
    EXPECT_EQ(GameManager::Bullet_kills, 1);
}

TEST_F(EnemyAITest, ProjectileKindsDecideHowManyHitsAKillTakes) {
    Prefs::setInt(keys::MiniGunSelected, -1);
    Prefs::setInt(keys::MessileSelected, 3); // 0.2 x 2.5 per missile
    struct Case {
        const char* enemyTag;
        const char* projectile;
        int hitsToKill;
        int* counter;
    };
    // The number of rockets depends on the target: one for a tank, two for an Enemy or a Heli.
    const Case cases[] = {
        {"Tank", "Rocket", 1, &GameManager::Rocket_Kills},
        {"Enemy", "Rocket", 2, &GameManager::Rocket_Kills},
        {"Heli", "Rocket", 2, &GameManager::Rocket_Kills},
        {"Tank", "Messile", 3, &GameManager::Messile_Kills},
        {"Jet", "Target_Messile", 1, &GameManager::TMessile_Kills},
    };
    for (const Case& c : cases) {
        EnemyAI* e = enemy(c.enemyTag);
        world.frame();
        // Three rows share Rocket_Kills, so the count is compared with its value before this enemy
        // was hit.
        const int before = *c.counter;
        // Delivers one hit fewer than needed. With hitsToKill at 1 the loop does not run, and the
        // next check looks at an untouched enemy.
        for (int i = 1; i < c.hitsToKill; ++i)
            hitBy(*e, c.projectile);
        EXPECT_FALSE(e->Destroyed) << c.enemyTag << " " << c.projectile;
        hitBy(*e, c.projectile);
        EXPECT_TRUE(e->Destroyed) << c.enemyTag << " " << c.projectile;
        EXPECT_EQ(*c.counter, before + 1) << c.enemyTag << " " << c.projectile;
        world.frame();
    }
}

TEST_F(EnemyAITest, EachKindPaysItsMoneyScoreAndCounter) {
    struct Case {
        const char* tag;
        int money, score;
        int* counter;
    };
    // Gives the plain Enemy row a valid pointer to read; its address marks the row where no
    // per-kind counter may rise.
    int none = 0;
    const Case cases[] = {
        {"Human", 10, 100, &GameManager::Human_killed},
        {"Tank", 20, 500, &GameManager::Tanks_destroyed},
        {"Heli", 40, 700, &GameManager::Heli_destroyed},
        {"Jet", 50, 1000, &GameManager::Jets_destroyed},
        {"EnemyRPG", 25, 600, &GameManager::HumanRpg_killed},
        {"Enemy", 0, 0, &none},
    };
    int scoreEvents = 0;
    EventConnection<> listening(IncreaseScore, [&] { ++scoreEvents; });
    for (const Case& c : cases) {
        store.deleteAll();
        GameManager::LevelCash = 0;
        EnemyAI* e = enemy(c.tag);
        e->scoreValue = 7;
        world.frame();
        // Taken while the enemy still exists: the frame at the end of the loop removes the object,
        // and `e` must not be used after it.
        Ref<GameObject> ref = &e->gameObject();
        const int kills = GameManager::Total_Kills, counted = *c.counter, events = scoreEvents;
        e->Destroy_Me();
        e->Destroy_Me(); // a second projectile in the same frame pays nothing more
        EXPECT_EQ(Prefs::getInt(keys::Money), c.money) << c.tag;
        EXPECT_EQ(GameManager::LevelCash, c.money) << c.tag;
        // The kind's score and scoreValue both go into the total, so a tank gives 500 + 7 = 507,
        // while Score receives the 7 alone.
        EXPECT_EQ(Prefs::getInt(keys::TotalScore), c.score + 7) << c.tag;
        EXPECT_EQ(Prefs::getInt(keys::Score), 7) << c.tag;
        EXPECT_EQ(*c.counter, counted + (c.counter == &none ? 0 : 1)) << c.tag;
        EXPECT_EQ(GameManager::Total_Kills, kills + 1) << c.tag;
        EXPECT_EQ(scoreEvents, events + 1) << c.tag;
        world.frame();
        EXPECT_TRUE(gone(ref)) << c.tag;
    }
}

TEST_F(EnemyAITest, PatrolWithoutLoopStopsAtTheFirstPointAfterTheLast) {
    GameObject* a = object("A", "Untagged", {0, 0, 0});
    GameObject* b = object("B", "Untagged", {20, 0, 0});
    EnemyAI* e = enemy("Tank");
    e->patrol = {a, b};
    e->moveSpeed = 10.0f;
    // Far from both points, to show that the patrol itself puts the tank on A: one 0.02 s step at
    // 10 units a second from x = 0 gives 0.2.
    e->gameObject().transform().setPosition({50, 0, 0});
    world.frame(); // starts at the first point and heads for the second
    EXPECT_NEAR(e->transform().position().x, 0.2f, 1e-4f);
    EXPECT_EQ(e->Currentpoint, 1);
    // 1.6 s adds about 16 units, enough to pass x = 15, which is 5 short of B.
    world.runSeconds(1.6); // within 5 of the last point: back to the first, then stop
    EXPECT_EQ(e->Currentpoint, 0);
    EXPECT_TRUE(e->StopMe);
    const Vector3 stoppedAt = e->transform().position();
    world.runSeconds(1.0);
    EXPECT_EQ(e->transform().position(), stoppedAt);
    EXPECT_LT(stoppedAt.x, 20.0f);
}

TEST_F(EnemyAITest, LockMarkAppearsOnlyWhenLocked) {
    GameObject* mark = object("Lock");
    EnemyAI* e = enemy("Heli");
    e->Lock_UI = mark;
    world.frame();
    EXPECT_FALSE(mark->activeSelf());
    // Delivered by method name, so renaming lockUI in EnemyAI would break this without a compile
    // error.
    e->gameObject().sendMessage("lockUI");
    EXPECT_TRUE(mark->activeSelf());
}

} // namespace kv::test
