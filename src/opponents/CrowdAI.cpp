/*
 * Walks a civilian from point to point and handles his look and his death. start() saves the
 * renderer's material and puts him on a point; update() moves him straight at the current point
 * and picks another once he stands on it. CheckEffectedCrowd drives the rest: it repaints him,
 * keeps Registered up to date and calls DestroyCrowdObject() when the bomber dies.
 */
#include "opponents/CrowdAI.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Templates.h"

namespace kv {

KV_REGISTER(CrowdAI) {
    t.require<Collider>();
    t.about(
        "a civilian (person or car, tagged 'Crowd'): walks its points; dies in a bomber's blast");
    KV_FIELD(Registered, "counted inside a danger zone now");
    KV_FIELD(MuscleSkinnedMesh, "body renderer of a person");
    KV_FIELD(CarMaterial, "body renderer of a car");
    KV_FIELD(car, "the civilian is a car (uses CarMaterial)");
    KV_FIELD(MaterialRed, "warning look while inside a danger zone");
    KV_FIELD(MaterialOrignal, "the look to restore (taken at start)");
    KV_FIELD(Effect, "blast left when the civilian dies");
    KV_FIELD(Rotationspeed, "turning factor");
    KV_FIELD(Currentpoint, "point being approached");
    KV_FIELD(patrol, "walking points");
    KV_FIELD(moveSpeed, "walking speed (unit: world units/s)");
    KV_FIELD(random, "pick points at random instead of in order");
    KV_OP(YellowMaterial);
    KV_OP(OrignalMeterial);
    KV_OP(DestroyCrowdObject);
}

namespace {
// Standing on a point: the walk moves exactly onto it.
constexpr float kOnPoint = 1e-10f;
} // namespace

// Logs an error when the renderer chosen by car is unset, so callers need only skip their work on
// null.
Renderer* CrowdAI::body() const {
    Renderer* r = car ? CarMaterial.get() : MuscleSkinnedMesh.get();
    if (!r)
        Log::error(std::string("[CrowdAI] No ") + (car ? "CarMaterial" : "MuscleSkinnedMesh") +
                   " renderer set on " + gameObject().name());
    return r;
}

// Needs a non-empty patrol. In order, index 2 of 3 wraps to 0; at random the same point can come
// up again, and he then stands still for that frame.
int CrowdAI::nextPoint() const {
    const int n = static_cast<int>(patrol.size());
    if (random)
        return Random::range(0, n);
    const int next = Currentpoint + 1;
    return next >= n ? 0 : next;
}

void CrowdAI::start() {
    // The first frame's physics step runs before the start stage: a civilian placed inside a
    // zone is already counted and red by now, and must stay counted with his own look kept.
    if (!Registered)
        if (Renderer* r = body())
            MaterialOrignal = r->sharedMaterial();
    // With an empty patrol the index is 0 and no random number is drawn; the civilian then stays
    // where the scene put him.
    Currentpoint =
        random && !patrol.empty() ? Random::range(0, static_cast<int>(patrol.size())) : 0;
    if (!patrol.empty() && patrol[static_cast<std::size_t>(Currentpoint)])
        transform().setPosition(
            patrol[static_cast<std::size_t>(Currentpoint)]->transform().position());
}

void CrowdAI::update() {
    if (patrol.empty())
        return;
    GameObject* point = patrol[static_cast<std::size_t>(Currentpoint)].get();
    if (!point)
        return;
    Vector3 goal = point->transform().position();
    // The comparison is between squares, so the limit of 1e-10 stands for a gap of 0.00001 units.
    if ((transform().position() - goal).sqrMagnitude() < kOnPoint) {
        Currentpoint = nextPoint();
        point = patrol[static_cast<std::size_t>(Currentpoint)].get();
        if (!point)
            return;
        // The new point is approached in this same frame, so no frame is lost standing on the old
        // one.
        goal = point->transform().position();
    }
    const float dt = Time::deltaTime();
    transform().setPosition(Vector3::moveTowards(transform().position(), goal, moveSpeed * dt));
    const Vector3 toGoal = goal - transform().position();
    // The direction is measured after the step, and on arrival there is none left to face, so the
    // rotation stays. Turning grows with walking speed: moveSpeed 2, Rotationspeed 3 and a frame
    // of 0.02 s give a blend of 0.12.
    if (toGoal.sqrMagnitude() >= kOnPoint)
        transform().setRotation(Quaternion::slerp(transform().rotation(),
                                                  Quaternion::lookRotation(toGoal),
                                                  moveSpeed * Rotationspeed * dt));
}

void CrowdAI::YellowMaterial() {
    Renderer* r = body();
    if (!r)
        return;
    // Serves a civilian painted before his start() has run: start() skips its save once he is
    // registered, so the look is taken here. Later the renderer may already be red, and saving
    // that would lose the look to restore.
    if (!Registered && !isStarted())
        MaterialOrignal = r->sharedMaterial();
    r->setSharedMaterial(MaterialRed);
}

void CrowdAI::OrignalMeterial() {
    if (Renderer* r = body())
        r->setSharedMaterial(MaterialOrignal);
}

void CrowdAI::DestroyCrowdObject() {
    // Without an Effect the civilian disappears and leaves no blast.
    if (GameObject* effect = Effect.get())
        Templates::instantiate(*effect, transform().position(), Quaternion::identity());
    World::current()->destroy(gameObject());
}

} // namespace kv
