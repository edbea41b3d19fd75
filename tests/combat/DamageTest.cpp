/*
 * Drives damage by hand: the tests build objects with the tags that matter, call the collision or
 * damage methods directly and run frames just where time has to pass. Projectiles pick their
 * reaction by the tag of what they touch, pass damage to a DamageManager or crack the GlassTexture
 * on the camera, and are removed later. Since removal takes effect over frames, objects that may
 * vanish are held by Ref and tested with gone().
 */
#include "CombatFixture.h"

#include "combat/Damage.h"
#include "combat/DamageManager.h"
#include "combat/GlassTexture.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace kv::test {

// Answers "OnDead" and remembers who killed it.
class DeathWitness : public Behaviour {
    KV_COMPONENT(DeathWitness, Behaviour)

public:
    void OnDead(GameObject* owner) {
        ++deaths;
        killer = owner;
    }
    int deaths = 0;
    Ref<GameObject> killer;
};

// Ties the message name to the method, so that a message sent by name reaches this component;
// without it the witness would count no deaths.
KV_REGISTER(DeathWitness) {
    t.op("OnDead", &DeathWitness::OnDead);
}

class DamageTest : public CombatFixture {
protected:
    // A bare object with a tag and the Damage component, at the default damage and without
    // effects; each test sets the fields it is about.
    Damage* projectile(const std::string& tag, Vector3 at = {}) {
        GameObject* o = object("Projectile", tag, at);
        return o->addComponent<Damage>();
    }
};

TEST_F(DamageTest, ReceiverBurnsBelowHalfAndLeavesItsWreckAtZero) {
    GameObject* wreck = asset("Wreck");
    GameObject* house = object("House", "Scene");
    auto* fire = object("Fire")->addComponent<ParticleSystem>();
    fire->gameObject().transform().setParent(&house->transform());
    auto* health = house->addComponent<DamageManager>();
    health->Effect = Template(wreck);
    health->OnFireParticle = fire;
    auto* witness = house->addComponent<DeathWitness>();
    world.frame();
    ASSERT_FALSE(fire->isPlaying());

    GameObject* shooter = object("Shooter");
    // Health starts at 100 and each hit takes 20: 80, 60, 40, 20, 0. The fire is off at 60 and
    // starts at 40, the first value below half; death is told once, at the fifth hit.
    const bool burning[] = {false, false, true, true, true};
    for (int hit = 1; hit <= 5; ++hit) {
        house->sendMessage("ApplyDamage", DamagePackage{20, shooter});
        EXPECT_EQ(fire->isPlaying(), burning[hit - 1]) << "hit " << hit;
        EXPECT_EQ(witness->deaths, hit == 5 ? 1 : 0) << "hit " << hit;
    }
    EXPECT_EQ(witness->killer.get(), shooter);
    // Taken before the frame that removes the house, because a plain pointer couldn't be asked
    // afterwards whether its object still exists.
    Ref<GameObject> houseRef = house;
    world.frame();
    EXPECT_TRUE(gone(houseRef));
    EXPECT_EQ(live("Wreck"), 1);
}

TEST_F(DamageTest, ProjectilesNeverReactToEachOther) {
    // The enemy gunners' bullets and the target missiles are projectiles too: a player's
    // missile that meets a gunner's bullet on its way flies on.
    for (const char* own : {"Messile", "Rocket", "Target_Messile", "Bullet"})
        for (const char* other :
             {"Bullet", "Messile", "Rocket", "RPG", "BulletEnemy", "Target_Messile"}) {
            // A new pair for each of the 24 combinations, so an earlier contact can't influence
            // the next.
            Damage* missile = projectile(own);
            GameObject* hit = object("Other", other);
            missile->onCollisionEnter(touch(*hit));
            Ref<GameObject> ref = &missile->gameObject();
            // 30 frames of 1/50 s are 0.6 s, so a removal delayed by half a second would show.
            for (int frame = 0; frame < 30; ++frame) // a rocket would go 0.5 s after a contact
                world.frame();
            EXPECT_FALSE(gone(ref)) << own << " touching " << other;
        }
}

TEST_F(DamageTest, RocketOnTerrainLeavesItsMarkAndGoesHalfASecondLater) {
    GameObject* hole = asset("Hole");
    GameObject* ground = object("Ground", "Terrain");
    Damage* rocket = projectile("Rocket");
    rocket->woodHole = Template(hole);
    Damage* shot = projectile("Bullet");
    Ref<GameObject> rocketRef = &rocket->gameObject(), shotRef = &shot->gameObject();

    // Both projectiles touch the ground, but just the rocket was given a mark to leave, which is
    // why a single Hole is expected.
    rocket->onCollisionEnter(touch(*ground, {3, 0, 4}));
    shot->onCollisionEnter(touch(*ground, {5, 0, 5}));
    world.frame();
    EXPECT_TRUE(gone(shotRef));
    EXPECT_FALSE(gone(rocketRef));
    ASSERT_EQ(live("Hole"), 1);
    GameObject* mark = nullptr;
    // The template has the same name as its copy, so assets are skipped to find the one placed in
    // the world.
    for (GameObject* o : world.objects())
        if (o->name() == "Hole" && !o->isAsset())
            mark = o;
    // The contact was at height 0 and the mark stands at 2: it is raised by two units above the
    // point touched.
    EXPECT_EQ(mark->transform().position(), (Vector3{3, 2, 4}));
    // Together with the frame above this makes 0.54 s since the contact, just past the rocket's
    // half second.
    world.runSeconds(0.52);
    EXPECT_TRUE(gone(rocketRef));
}

TEST_F(DamageTest, EachProjectileCracksTheGlassOnce) {
    GameObject* camera = object("Main Camera");
    auto* glass = camera->addComponent<GlassTexture>();
    for (int i = 0; i < 3; ++i) {
        GameObject* crack = object("Crack" + std::to_string(i));
        glass->ScratchEffects.emplace_back(crack);
    }
    // High enough that the two counted hits don't reach the broken screen.
    glass->Limit = 5;
    GameObject* drone = object("Rig", "Player");

    Damage* rocket = projectile("Rocket");
    rocket->onCollisionEnter(touch(*drone));
    // A second contact of the same rocket must change nothing: both the glass and the rocket's own
    // counter stay at 1.
    rocket->onCollisionEnter(touch(*drone));
    EXPECT_EQ(glass->count, 1);
    EXPECT_EQ(rocket->Hitted_Count, 1);

    // A different projectile counts afresh, which takes the glass to 2.
    Damage* enemyShot = projectile("RPG");
    Ref<GameObject> shotRef = &enemyShot->gameObject();
    enemyShot->onCollisionEnter(touch(*drone));
    EXPECT_EQ(glass->count, 2);
    world.frame();
    EXPECT_TRUE(gone(shotRef));
}

TEST_F(DamageTest, GlassShowsTheBrokenScreenAfterItsLimit) {
    GameObject* camera = object("Main Camera");
    GameObject* tv = object("Tv");
    std::vector<GameObject*> cracks;
    auto* glass = camera->addComponent<GlassTexture>();
    for (int i = 0; i < 3; ++i) {
        cracks.push_back(object("Crack" + std::to_string(i)));
        glass->ScratchEffects.emplace_back(cracks.back());
    }
    glass->TvScreenEffect = tv;
    glass->Limit = 2;
    // Called after the cracks and the screen are assigned, because it hides the objects it finds
    // in those fields.
    glass->awake();
    ASSERT_FALSE(tv->activeSelf());
    ASSERT_FALSE(cracks[0]->activeSelf());

    // Hits 1 and 2 crack, hit 3 breaks the screen, hit 4 shows the last crack, then nothing.
    const std::vector<std::vector<bool>> shown = {{true, false, false, false},
                                                  {true, true, false, false},
                                                  {true, true, false, true},
                                                  {true, true, true, true},
                                                  {true, true, true, true}};
    // A row lists cracks 0 to 2 and then the screen. With a limit of 2, the third hit turns on the
    // screen while the third crack is still dark; the last row repeats the one before, so a fifth
    // hit must neither fail nor change anything.
    for (std::size_t hit = 0; hit < shown.size(); ++hit) {
        glass->Scratch();
        const std::vector<bool> now = {cracks[0]->activeSelf(), cracks[1]->activeSelf(),
                                       cracks[2]->activeSelf(), tv->activeSelf()};
        EXPECT_EQ(now, shown[hit]) << "hit " << hit + 1;
    }
}

TEST_F(DamageTest, SurfaceHitDamagesOneTargetUnlessExplosive) {
    GameObject* plate = object("Plate", "Metal");
    auto* armour = plate->addComponent<DamageManager>();
    world.frame();

    Damage* shot = projectile("Bullet");
    // The field has to be named through its base class, because inside the class Damage the plain
    // name means the class itself.
    shot->DamageBase::Damage = 30;
    shot->onCollisionEnter(touch(*plate));
    EXPECT_EQ(armour->HP, 70);

    // An explosive shell hurts on its burst, everything around it, and pushes bodies.
    plate->addComponent<BoxCollider>();
    GameObject* crate = object("Crate", "Untagged", {3, 0, 0});
    crate->addComponent<BoxCollider>();
    auto* body = crate->addComponent<Rigidbody>();
    // Without gravity the burst is what sets the crate moving.
    body->useGravity = false;
    // The shell sits at x = 1 between the plate at 0 and the crate at 3, so the push on the crate
    // points towards positive x.
    Damage* shell = projectile("Messile", {1, 0, 0});
    shell->Explosive = true;
    shell->DamageBase::Damage = 25;
    world.frame();
    shell->onCollisionEnter(touch(*plate));
    EXPECT_EQ(armour->HP, 70);
    // The touch alone left the health at 70; the burst takes its 25 and leaves 45.
    shell->Active();
    EXPECT_EQ(armour->HP, 45);
    // The frame runs one physics step, after which the push can be read as a velocity.
    world.frame();
    EXPECT_GT(body->velocity().x, 0.0f);
}

} // namespace kv::test
