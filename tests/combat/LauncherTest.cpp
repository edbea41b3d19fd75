/*
 * Checks how a WeaponLauncher takes its tuning from Prefs, spaces its shots, locks on an empty
 * magazine and reloads, and how the HUD follows that. The tuning is read when the gun is
 * activated, so tests store their values before they call launcher(). Fired shots are copies of
 * the `Shot` asset and are counted in the scene. Reload progress and the closing event are static
 * members of WeaponLauncher, so they belong to no single gun.
 */
#include "CombatFixture.h"

#include "combat/FillReloading.h"
#include "combat/ReloadingMenu.h"
#include "combat/WeaponLauncher.h"
#include "game/ProgressKeys.h"
#include "platform/ui/Image.h"

#include <cmath>

namespace kv::test {

class LauncherTest : public CombatFixture {
protected:
    // A launcher with the scene values of the drone's mini-gun, in mission `mission`.
    WeaponLauncher* launcher(int mission, int ammo = 10, int ammoMax = 10) {
        Prefs::setInt(keys::MissionSelected, mission);
        GameObject* gun = GameObject::create("Gun");
        // The gun stays inactive until its fields are set, because activation works out the
        // magazine from Ammo and AmmoMax; started earlier, it would use the defaults.
        gun->setActive(false);
        auto* l = gun->addComponent<WeaponLauncher>();
        l->Missile = Template(shot_);
        l->Ammo = ammo;
        l->AmmoMax = ammoMax;
        gun->setActive(true);
        return l;
    }
    int shotsInFlight() const { return live("Shot"); }
    GameObject* shot_ = asset("Shot", "Bullet");
};

TEST_F(LauncherTest, FirstMissionsGetAHundredShotsTenPerSecondAndQuickReloads) {
    WeaponLauncher* gun = launcher(0);
    // Mission 0 stores its own tuning: the magazine becomes 10 x 10 = 100 and the interval 0.1 x
    // 0.5 = 0.05 s.
    EXPECT_FLOAT_EQ(Prefs::getFloat(keys::AmmoMult), 10.0f);
    EXPECT_FLOAT_EQ(Prefs::getFloat(keys::FireRate), 0.5f);
    EXPECT_EQ(gun->AmmoMax, 100);
    EXPECT_EQ(gun->Ammo, 10); // the first reload fills the rest
    EXPECT_FLOAT_EQ(gun->FireRate, 0.05f);

    // Trigger held for a second: at most one shot every 0.1 s.
    world.runSeconds(0.2);
    for (int frame = 0; frame < 50; ++frame) {
        gun->Shoot();
        world.frame();
    }
    EXPECT_GE(shotsInFlight(), 9);
    EXPECT_LE(shotsInFlight(), 10);

    // Reload steps of 2 / 10 s.
    const int before = gun->Ammo;
    // The first step is taken at once and the second 0.2 s later, so 0.21 s covers exactly one
    // more.
    gun->StartReload();
    EXPECT_EQ(gun->Ammo, before + 1);
    world.runSeconds(0.21);
    EXPECT_EQ(gun->Ammo, before + 2);
}

TEST_F(LauncherTest, AnEmptyMagazineBlocksFiringUntilFull) {
    WeaponLauncher* gun = launcher(0, 1, 1); // ten shots, steps of 0.2 s
    world.runSeconds(0.2);
    gun->Shoot();
    EXPECT_EQ(gun->Ammo, 0);
    world.frame();
    const int fired = shotsInFlight();
    int closed = 0;
    EventConnection<> listening(WeaponLauncher::CloseReloading, [&] { ++closed; });

    gun->Shoot(); // empty: locks and reloads one shot at once, fires nothing
    EXPECT_TRUE(gun->Lock);
    EXPECT_EQ(gun->Ammo, 1);
    // Nine steps of 0.2 s lead from 1 to 10, about 90 frames, so the limit of 100 only stops a
    // reload that hangs.
    for (int frame = 0; frame < 100 && gun->Ammo < gun->AmmoMax; ++frame) {
        gun->Shoot();
        world.frame();
        EXPECT_EQ(shotsInFlight(), fired) << "frame " << frame;
    }
    world.runSeconds(0.25); // the step that finds the magazine full unlocks it
    EXPECT_EQ(gun->Ammo, gun->AmmoMax);
    EXPECT_FALSE(gun->Lock);
    EXPECT_EQ(closed, 1);
    gun->Shoot();
    world.frame();
    EXPECT_EQ(shotsInFlight(), fired + 1);
}

TEST_F(LauncherTest, TheMiniGunsAccuracyUpgradeRemovesTheSpread) {
    Prefs::setInt(keys::MiniGunSelected, 2);
    Prefs::setInt("MiniGunSelectedUpgrade32", 1);
    // Each call builds a new gun, which reads the upgrade stored just before it.
    EXPECT_FLOAT_EQ(launcher(7)->Spread, 0.0f);
    Prefs::setInt("MiniGunSelectedUpgrade32", 0);
    EXPECT_FLOAT_EQ(launcher(7)->Spread, 5.0f);
}

TEST_F(LauncherTest, DamagedTuningValuesNeverHangOrOverflowTheMagazine) {
    struct Case {
        float ammoMult, fireRate;
        int ammoMax;        // 10 in the scene
        float fireInterval; // 0.1 in the scene
    };
    // Zero and negative values keep the magazine at 10 and hold the interval at 0.001 s; huge ones
    // stop at 10000 shots and 10 s; NaN leaves the scene's values. The last row is sound: 10 x 2 =
    // 20.
    const Case cases[] = {
        {0.0f, 0.0f, 10, 0.001f}, {-3.0f, -1.0f, 10, 0.001f}, {1e30f, 1e30f, 10000, 10.0f},
        {NAN, NAN, 10, 0.1f},     {2.0f, 1.0f, 20, 0.1f},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so a message from an earlier row cannot count for this one.
        log->clear();
        Prefs::setFloat(keys::AmmoMult, c.ammoMult);
        Prefs::setFloat(keys::FireRate, c.fireRate);
        WeaponLauncher* gun = launcher(7, 0);
        EXPECT_EQ(gun->AmmoMax, c.ammoMax) << c.ammoMult;
        EXPECT_FLOAT_EQ(gun->FireRate, c.fireInterval) << c.fireRate;
        // 2 / AmmoMult is the length of a reload step, so a multiplier of zero would make it
        // endless.
        EXPECT_TRUE(std::isfinite(2.0f / gun->AmmoMult)) << c.ammoMult;
        // NaN compares unequal to 2, so that row counts as damaged too.
        const bool damaged = c.ammoMult != 2.0f;
        EXPECT_EQ(loggedStartingWith("[WeaponLauncher] Stored AmmoMult"), damaged) << c.ammoMult;
    }
}

} // namespace kv::test

namespace kv::test {

TEST_F(LauncherTest, ThePanelShowsEachReloadStepAndTheGaugeFollowsTheMagazine) {
    GameObject* hud = object("HUD");
    GameObject* panel = object("Reloading");
    panel->setActive(false);
    auto* bar = object("Bar")->addComponent<Image>();
    auto* menu = hud->addComponent<ReloadingMenu>();
    menu->Reloading_Menu = panel;
    menu->Bar = bar;
    GameObject* gaugeObject = object("Gauge");
    GameObject* ring = object("Ring");
    ring->transform().setParent(&gaugeObject->transform());
    auto* ringImage = ring->addComponent<Image>();
    gaugeObject->addComponent<FillReloading>();

    WeaponLauncher* gun = launcher(7, 5); // a magazine of 10 (no stored multiplier)
    world.runFrames(2);
    EXPECT_FLOAT_EQ(ringImage->fillAmount(), 0.5f);
    gun->StartReload();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f); // the bar shows the progress before the step
    // The step took the magazine from 5 to 6 of 10.
    EXPECT_FLOAT_EQ(WeaponLauncher::per, 0.6f);
    // Steps take 2 s here: 6 grows to 10 in 8 s, and the step that finds the magazine full and
    // closes the panel comes at 10 s.
    world.runSeconds(10.5);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(WeaponLauncher::per, 0.0f);
    EXPECT_FLOAT_EQ(ringImage->fillAmount(), 1.0f);

    // A second gauge without an image stays inert; the drone's gauge still follows the gun.
    object("Bare")->addComponent<FillReloading>();
    EXPECT_TRUE(log->contains("[FillReloading] No Image component found on Bare or its children."));
    for (int shot = 0; shot < 4; ++shot) {
        gun->Shoot();
        world.runSeconds(0.5);
    }
    ASSERT_LT(gun->Ammo, 10);
    EXPECT_FLOAT_EQ(ringImage->fillAmount(), static_cast<float>(gun->Ammo) / 10.0f);
}

} // namespace kv::test
