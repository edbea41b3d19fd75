/*
 * Two paths lead to damage. A contact enters onCollisionEnter, which asks for removal, picks marks
 * by the other object's tag and, for a shot that is not explosive, messages the struck object. The
 * timer in update, or a direct call, enters Active, which shows Effect and, for an explosive one,
 * damages the area. The paths share Effect: a contact may swap in a template loaded by awake, and
 * Active shows whichever is set by then.
 */
#include "combat/Damage.h"

#include "combat/GlassTexture.h"
#include "game/DamagePackage.h"
#include "game/IProjectileIcon.h"
#include "game/Messages.h"
#include "game/Seams.h"
#include "game/Spawn.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Find.h"
#include "platform/scene/Templates.h"

namespace kv {

KV_REGISTER(Damage) {
    t.about("a projectile impact: contact effects and marks, glass cracks on the drone, damage to "
            "one target or an area");
    KV_FIELD(Hitted_Count, "hits on the drone shown as cracks (only the first counts)");
    KV_FIELD(Explosive, "deals area damage at the end instead of single hits");
    KV_FIELD(ExplosionRadius, "radius of the area damage and push (unit: world units)");
    KV_FIELD(ExplosionForce, "push of the blast");
    KV_FIELD(HitedActive, "contacts make effects and damage");
    KV_FIELD(TimeActive, "seconds after creation at which the end burst runs (0: never)");
    KV_FIELD(RandomTimeActive, "draw TimeActive from its upper half at creation");
    KV_FIELD(Explosion_effect, "blast shown on contact when explosive");
    KV_FIELD(woodHole, "impact mark on terrain");
    KV_FIELD(GroundHole, "impact mark on roads");
    KV_FIELD(DestroyAfterObject, "trail that outlives the projectile");
    KV_FIELD(DestryAfterDuration, "life of the trail after the end burst (unit: s)");
    KV_OP(Active);
}

namespace {
// Every projectile of the game, the enemy gunners' bullets and the target missiles too:
// their bullets fly at the drone along the very line its shots leave by, and a missile that
// met one would be gone before it reached anything.
bool isProjectileTag(const std::string& tag) {
    return tag == "Bullet" || tag == "Messile" || tag == "Rocket" || tag == "RPG" ||
           tag == "BulletEnemy" || tag == "Target_Messile";
}
Template resource(const char* name) {
    return Template(Templates::find(name));
}
} // namespace

void Damage::awake() {
    // A shot ends at its first hit: it moves by casts, not through the solver.
    if (auto* body = getComponent<Rigidbody>())
        body->projectile = true;
    Hitted_Count = 0;
    timetemp = Time::time();
    // A TimeActive of 4 becomes something between 2 and 4; 0 stays 0, so the timer stays off.
    if (RandomTimeActive)
        TimeActive = Random::range(TimeActive * 0.5f, TimeActive);
    dirt = resource("Dirt");
    metal = resource("Metal");
    concrete = resource("Concrete");
    blood = resource("Blood");
}

void Damage::update() {
    if (TimeActive > 0.0f && Time::time() >= timetemp + TimeActive)
        Active();
}

void Damage::Active() {
    removeIcon();
    const Vector3 position = transform().position();
    const Quaternion rotation = transform().rotation();
    Spawn::at(Effect, position, rotation, LifeTimeEffect);
    if (Explosive)
        explodeArea();
    if (GameObject* trail = DestroyAfterObject.get()) {
        // The trail is detached first, or it would go away with the projectile. With emission at
        // zero the particles already out can fade during DestryAfterDuration, and the reset below
        // keeps a later call from handling the same trail again.
        trail->transform().setParent(nullptr);
        for (ParticleSystem* p : trail->getComponentsInChildren<ParticleSystem>(true))
            p->emissionRate = 0.0f;
        Spawn::remove(*trail, DestryAfterDuration);
        DestroyAfterObject.reset();
    }
}

void Damage::explodeArea() {
    const Vector3 centre = transform().position();
    // The qualifier is needed: inside this class the plain name Damage means the class itself and
    // hides the inherited number.
    DamagePackage package{DamageBase::Damage, Owner};
    // Damage has no falloff: at radius 20, a collider 1 unit away and one 19 units away get the
    // same package.
    for (Collider* c : Physics::overlapSphere(centre, ExplosionRadius)) {
        c->gameObject().sendMessage(Messages::ApplyDamage, package);
        if (Rigidbody* body = c->attachedRigidbody())
            body->addExplosionForce(ExplosionForce, centre, ExplosionRadius, 3.0f);
    }
}

void Damage::onCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other)
        return;
    const std::string& otherTag = other->tag();
    const std::string& own = tag();
    if (isProjectileTag(otherTag))
        return;
    const bool rocket = own == "Rocket";
    // Both later removals skip rockets, so this half-second delay is not overridden by an
    // immediate one.
    if (rocket)
        removeProjectile(0.5f);

    const bool surface = otherTag != "Particle" && otherTag != own;
    if (surface && otherTag == "Player") {
        // The count rises even when no camera or glass is found, so only the first contact with
        // the player ever tries to scratch.
        if (Hitted_Count == 0) {
            if (GameObject* camera = Find::objectNamed("Main Camera"))
                if (auto* glass = camera->getComponent<GlassTexture>())
                    glass->Scratch();
            ++Hitted_Count;
        }
        if (!rocket)
            removeProjectile();
    }
    // This also covers "Particle" objects, which end the shot but get no mark and no damage.
    if (otherTag != own && !rocket)
        removeProjectile();
    // Removal may already have been asked for, yet the code below still reads this object's
    // transform, so Spawn::remove must not destroy it on the spot.
    if (!HitedActive)
        return;

    // A collision can come without contact points; front() on an empty list would be undefined, so
    // the projectile's own position stands in.
    const Vector3 point =
        collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    const Quaternion rotation = transform().rotation();
    if (Explosive)
        Spawn::at(Explosion_effect, point + Vector3{0, 2, 0}, rotation, LifeTimeEffect + 1.0f);
    if (!surface)
        return;

    // Only the four tags below lead to the single-hit message. Metal, terrain and road also
    // replace Effect, which is not shown here but by Active; a human gets blood at once and leaves
    // Effect as it was.
    bool reacts = true;
    if (otherTag == "Metal") {
        Effect = metal;
    } else if (otherTag == "Terrain") {
        Spawn::at(woodHole, point + Vector3{0, 2, 0}, rotation, LifeTimeEffect);
        Effect = dirt;
    } else if (otherTag == "Road") {
        Spawn::at(GroundHole, point, rotation, LifeTimeEffect);
        Effect = concrete;
    } else if (otherTag == "Human") {
        Spawn::at(blood, point, rotation, LifeTimeEffect);
    } else {
        reacts = false;
    }
    // Explosive shots deal their damage in explodeArea instead. The message goes to the object
    // holding the struck collider, which may be a part of the larger object, and to that object
    // itself only if no collider is given.
    if (reacts && !Explosive) {
        GameObject& struck = collision.collider ? collision.collider->gameObject() : *other;
        struck.sendMessage(Messages::ApplyDamage, DamagePackage{DamageBase::Damage, Owner});
    }
}

// The icon goes at once, even when the projectile stays for the delay.
void Damage::removeProjectile(float delay) {
    removeIcon();
    Spawn::remove(gameObject(), delay);
}

// May run more than once for one shot: a bullet hitting the player asks for removal twice in the
// same contact, so the icon must accept repeated calls.
void Damage::removeIcon() {
    if (auto* icon = Seams::on<IProjectileIcon>(gameObject()))
        icon->removeIcon();
}

} // namespace kv
