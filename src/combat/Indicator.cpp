/*
 * Draws a crosshair and a marker over each tagged object that is near enough and ahead. Awake
 * collects the child cameras, update picks the camera to project with and the view mode, and onGUI
 * draws from that state. The crosshair depends on the mode, while the markers are drawn the same
 * way in both views.
 */
#include "combat/Indicator.h"

#include "combat/WeaponController.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/scene/Find.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Screen.h"

namespace kv {

KV_REGISTER(Indicator) {
    t.about("crosshair and enemy markers drawn over the view; offers the cockpit cameras");
    KV_FIELD(TargetTag, "tags whose objects get markers");
    KV_FIELD(NavTexture, "marker picture per tag");
    KV_FIELD(Crosshair, "crosshair picture of the outside view");
    KV_FIELD(Crosshair_in, "crosshair picture of the cockpit view");
    KV_FIELD(CrosshairOffset, "crosshair shift, outside view (unit: px)");
    KV_FIELD(CrosshairOffset_in, "crosshair shift, cockpit view (unit: px)");
    KV_FIELD(DistanceSee, "farthest marked object (unit: world units)");
    KV_FIELD(Alpha, "opacity of all it draws (0..1)");
    KV_FIELD(CockpitCamera, "cameras among its children (found when created)");
    KV_FIELD(PrimaryCameraIndex, "the cockpit camera in use");
    KV_FIELD(Show, "draw at all");
    t.enumField("Mode", &Indicator::Mode, {"Third", "Cockpit", "None"});
    KV_FIELD(CrosshairSize, "crosshair size (unit: px)");
    KV_FIELD(MarkerSize, "marker size (unit: px)");
}

namespace {
// Screen positions here count from the top left. A centre of (400, 300) with size 64 gives a
// rectangle starting at (368, 268).
Rect centredAt(Vector2 centreTopLeft, float size) {
    return {centreTopLeft.x - size * 0.5f, centreTopLeft.y - size * 0.5f, size, size};
}
} // namespace

void Indicator::awake() {
    CockpitCamera.clear();
    for (Camera* c : gameObject().getComponentsInChildren<Camera>(true))
        CockpitCamera.emplace_back(c);
    flight = getComponent<WeaponController>();
}

// Skips references whose camera is gone, so the result can be shorter than CockpitCamera and its
// indices need not match PrimaryCameraIndex.
std::vector<GameObject*> Indicator::cockpitCameras() const {
    std::vector<GameObject*> out;
    for (const auto& c : CockpitCamera)
        if (c)
            out.push_back(&c->gameObject());
    return out;
}

void Indicator::update() {
    if (!CurrentCamera)
        CurrentCamera = Camera::main();
    // The main camera is only the starting choice: whenever a current camera is reported and
    // differs, it takes over as the one markers are projected with.
    if (Camera* now = Camera::current(); now && now != CurrentCamera.get())
        CurrentCamera = now;
    // The mode is derived afresh on each update, so a value written from outside lasts until the
    // next one. Cockpit needs a valid index and an enabled camera there; anything else falls back
    // to Third.
    Mode = NavMode::Third;
    if (PrimaryCameraIndex >= 0 && PrimaryCameraIndex < static_cast<int>(CockpitCamera.size()))
        if (Camera* cockpit = CockpitCamera[static_cast<std::size_t>(PrimaryCameraIndex)].get();
            cockpit && cockpit->enabled())
            Mode = NavMode::Cockpit;
}

void Indicator::onGUI() {
    if (!Show || Mode == NavMode::None)
        return;
    // Set once before both the crosshair and the markers, so Alpha applies to all of them.
    GUI::setColor({1.0f, 1.0f, 1.0f, Alpha});
    const Vector2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
    if (Mode == NavMode::Cockpit)
        GUI::drawTexture(centredAt(centre + CrosshairOffset_in, CrosshairSize), Crosshair_in);
    else
        GUI::drawTexture(centredAt(centre + CrosshairOffset, CrosshairSize), Crosshair);
    drawMarkers();
}

void Indicator::drawMarkers() {
    Camera* camera = CurrentCamera.get();
    const Vector3 from = transform().position();
    const Vector3 forward = transform().forward();
    // Tags and pictures are paired by index, and the shorter list sets how many tags are handled.
    for (std::size_t i = 0; i < TargetTag.size() && i < NavTexture.size(); ++i)
        for (GameObject* target : Find::objectsWithTag(TargetTag[i])) {
            const Vector3 at = target->transform().position();
            // The first cone is measured from this object: a dot product of 0.7 means within about
            // 45 degrees of its forward. DistanceSee is measured from here too, not from the
            // camera.
            if (Vector3::dot((at - from).normalized(), forward) < 0.7f ||
                Vector3::distance(at, from) >= DistanceSee || !camera)
                continue;
            const Vector3 eye = camera->transform().position();
            // The second cone is measured from the camera, within 60 degrees of its view
            // direction. It also drops points behind the camera, which have no sensible screen
            // position.
            if (Vector3::dot((at - eye).normalized(), camera->transform().forward()) <= 0.5f)
                continue;
            const Vector3 screen = camera->worldToScreenPoint(at);
            // The projected y counts from the bottom and drawing counts from the top, hence the
            // flip: on a screen 1080 high, y 200 is drawn at 880.
            GUI::drawTexture(centredAt({screen.x, Screen::height() - screen.y}, MarkerSize),
                             NavTexture[i]);
        }
}

} // namespace kv
