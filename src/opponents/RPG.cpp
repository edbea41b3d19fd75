/*
 * Flies a rocket past two points found by name, tracks it with an icon and lets a tap bring it
 * down. update switches from the first point to the second, lateUpdate collects taps every frame,
 * and Casting, repeated every 0.1 s, moves the icon and tests the collected taps with rays. A hit
 * makes intercept stop the rocket and launch two MoveTowardsTarget objects. The flag once limits
 * the switch of points to one time, and once1 does the same for the interception.
 */
#include "opponents/RPG.h"

#include "game/IProjectileMover.h"
#include "game/Seams.h"
#include "game/Spawn.h"
#include "opponents/MoveTowardsTarget.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/Find.h"
#include "platform/scene/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

#include <utility>

namespace kv {

KV_REGISTER(RPG) {
    t.about("an enemy rocket: flies to 'Target1' then 'Target2' with an icon on the HUD; a tap "
            "sends two interceptors");
    KV_FIELD(iconPrefab, "template of its screen icon");
    KV_FIELD(Messile, "template of the interceptor");
    KV_FIELD(point1, "where the first interceptor starts");
    KV_FIELD(point2, "where the second interceptor starts");
    KV_FIELD(Target, "the point the interceptors fly to (a child of the rocket)");
    KV_FIELD(once1, "not yet intercepted");
    KV_OP(Casting);
}

void RPG::start() {
    invokeRepeating(&RPG::Casting, 0.0f, 0.1f);
    once = true;
    dist = 0.0f;
    Target1 = Find::objectNamed("Target1");
    Target2 = Find::objectNamed("Target2");
    if (GameObject* area = Find::objectNamed("ViewArea"))
        viewArea = area->getComponent<RectTransform>();
    MainMenu = Find::objectNamed("Main_Menu");
    if (auto* mover = Seams::on<IProjectileMover>(gameObject()))
        mover->flyTo(Target1.get());
    if (iconPrefab && MainMenu)
        icon = Templates::instantiate(*iconPrefab.get(), &MainMenu->transform());
}

void RPG::lateUpdate() {
    for (const Touch& touch : Input::touches())
        if (touch.phase == TouchPhase::Began)
            taps_.push_back(touch.position);
}

void RPG::update() {
    if (!once)
        return;
    if (GameObject* first = Target1.get();
        first && Vector3::distance(transform().position(), first->transform().position()) < 1.0f) {
        if (auto* mover = Seams::on<IProjectileMover>(gameObject()))
            mover->flyTo(Target2.get());
        once = false;
    }
}

void RPG::Casting() {
    placeIcon();
    Camera* camera = Camera::main();
    // Leaving before the exchange keeps the taps queued, so the first step that finds a camera
    // handles them.
    if (!camera)
        return;
    // Every tap since the last step counts, not only one that began in this very frame: a
    // step runs every 0.1 s and a player's tap must not fall between two.
    const std::vector<Vector2> taps = std::exchange(taps_, {});
    for (const Vector2& tap : taps) {
        RaycastHit hit;
        // Trigger colliders are ignored, so a trigger volume in front of the rocket does not
        // swallow the tap.
        if (!Physics::raycast(camera->screenPointToRay({tap.x, tap.y, 0}), hit, 1000.0f,
                              Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore) ||
            !hit.gameObject || !hit.gameObject->compareTag("RPG"))
            continue;
        // A second tap on the rocket must not launch another pair of interceptors.
        if (once1) {
            intercept();
            once1 = false;
        }
        removeIcon();
    }
}

void RPG::placeIcon() {
    GameObject* shown = icon.get();
    if (!shown)
        return;
    const Vector3 p = transform().position();
    // This placement from world x and z stands only when the camera, area or projection below is
    // unavailable; otherwise the anchored position replaces it.
    shown->transform().setLocalPosition({p.x, p.z, 0.0f});
    shown->transform().setLocalEulerAngles({0.0f, 0.0f, -transform().eulerAngles().y});
    Camera* camera = Camera::main();
    RectTransform* area = viewArea.get();
    auto* iconRect = shown->getComponent<RectTransform>();
    if (!camera || !area || !iconRect)
        return;
    const Vector3 screen = camera->worldToScreenPoint(p);
    const auto local = RectTransformUtility::screenPointToLocalPointInRectangle(*area, screen.xy());
    if (!local)
        return;
    const Rect r = area->rect();
    if (r.width <= 0.0f || r.height <= 0.0f)
        return;
    // Clamping the fractions holds the icon on the border. In a 400 by 200 area, (300, -50) gives
    // 0.75 and -0.25, so the icon goes to (200, -50).
    iconRect->setAnchoredPosition({Mathf::clamp(local->x / r.width, -0.5f, 0.5f) * r.width,
                                   Mathf::clamp(local->y / r.height, -0.5f, 0.5f) * r.height});
}

void RPG::intercept() {
    if (auto* mover = Seams::on<IProjectileMover>(gameObject()))
        mover->halt();
    // Halting the mover does not clear the body's own velocity, so physics could still carry the
    // rocket on while the interceptors approach.
    if (auto* body = getComponent<Rigidbody>()) {
        body->constraints = RigidbodyConstraints::FreezeAll;
        body->setVelocity(Vector3::zero());
    }
    // Without start points the two interceptors leave from either side of the drone's camera.
    const Camera* camera = Camera::main();
    const Transform& eye = camera ? camera->transform() : transform();
    const Vector3 sides[] = {eye.position() - eye.right() * 8.0f,
                             eye.position() + eye.right() * 8.0f};
    int side = 0;
    for (const Ref<GameObject>& from : {point1, point2}) {
        const Vector3 start = from ? from->transform().position() : sides[side];
        // The side advances even when a start point is set, so a missing point2 still falls back
        // to the right side. With the eye at (0, 10, 0) and right along x, that is (8, 10, 0).
        ++side;
        if (GameObject* interceptor = Spawn::at(Messile, start, Quaternion::identity()))
            if (auto* chase = interceptor->getComponent<MoveTowardsTarget>())
                chase->Target = Target;
    }
}

void RPG::removeIcon() {
    if (GameObject* shown = icon.get())
        Spawn::remove(*shown);
    // An empty reference makes placeIcon return early and a repeated removeIcon do nothing.
    icon.reset();
}

} // namespace kv
