/*
 * Moves the rig over the x/z plane by one-finger drag. The aim tracker supplies the drag, update
 * adds it to a target position held inside the bounds, and the transform eases towards that target
 * and the height in FOV. Until the opening delay has passed, update only reads the slider; its
 * first pass after that shows the icons and levels the rotation. Focus and ChangFOV just set the
 * target height, so update has to run for the rig to move.
 */
#include "combat/SmoothMouseLook.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/Application.h"
#include "platform/input/Cursor.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Slider.h"

namespace kv {

KV_REGISTER(SmoothMouseLook) {
    t.about("the drone rig: pans by one-finger drag within bounds, eases to its height and goes "
            "live after the opening delay");
    KV_FIELD(EnemyIcons, "layer of enemy icons, shown once the look is live");
    KV_FIELD(aim, "the drag tracker (screen area and finger)");
    KV_FIELD(MySlider, "the sensitivity slider of the settings");
    KV_FIELD(sensitivity, "pan multiplier read from the slider");
    KV_FIELD(minimumX, "lowest world x of the rig");
    KV_FIELD(maximumX, "highest world x of the rig");
    KV_FIELD(minimumY, "lowest world z of the rig");
    KV_FIELD(maximumY, "highest world z of the rig");
    KV_FIELD(smoothSpeed, "follow factor per 1/60 s");
    KV_FIELD(FOV, "target height of the rig (unit: world units)");
    KV_FIELD(RotationOff, "keep the rig rotation when the look goes live");
    KV_FIELD(timeSinceLoad, "opening delay (unit: s; 0 means 3)");
    KV_FIELD(NightVisionOn, "start with the night-vision light");
    KV_OP(Focus);
    KV_OP(ChangFOV);
    KV_OP(NightVIsionEnable);
}

namespace {
constexpr float kDefaultDelay = 3.0f;
constexpr float kHighHeight = 20.0f;
constexpr Color kNightAmbient{0.008f, 0.58f, 0.585f, 1.0f};
} // namespace

void SmoothMouseLook::awake() {
    NightVision = true;
    start = false;
    if (timeSinceLoad == 0.0f) {
        start = true;
        timeSinceLoad = kDefaultDelay;
    }
    once = true;
    // Without a slider the field's own value stays in force.
    sensitivity = MySlider ? MySlider->value() : sensitivity;
    FOV = kHighHeight;
    FocusBool = true;
    aim.Initial();
    if (auto* body = getComponent<Rigidbody>())
        body->constraints |= RigidbodyConstraints::FreezeRotation;
    const Camera* camera = Camera::main();
    const Vector3 from = camera ? camera->transform().position() : transform().position();
    originalPosition = {from.x, 0.0f, from.z};
    // The pan target starts at the main camera's x and z when there is one, so a rig placed
    // elsewhere eases over to it. positionY holds a world z, as do minimumY and maximumY.
    positionX = from.x;
    positionY = from.z;
    sensitivityAmt = sensitivity;
    // The pointer is the player's finger on a desktop; phones have none to hide.
    if (Application::isMobilePlatform())
        Cursor::setVisible(false);
    // This has to follow the NightVision = true above, because the call toggles on that flag.
    if (NightVisionOn)
        NightVIsionEnable();
}

void SmoothMouseLook::update() {
    if (MySlider)
        sensitivityAmt = MySlider->value();
    const float scale = Time::timeScale();
    // A time scale of zero has to leave here, since the follow factor below divides by it.
    if (Time::timeSinceLevelLoad() < timeSinceLoad || scale <= 0.0f)
        return;
    if (once) {
        if (EnemyIcons)
            EnemyIcons->setActive(true);
        start = true;
        if (!RotationOff)
            transform().setRotation(Quaternion::identity());
        once = false;
    }
    const Vector2 d = aim.OnDragDirection(true);
    // A drag of 10 pixels at sensitivity 4 and normal time scale moves the target 10 * 0.1 * 4 = 4
    // units. Clamping the target, not the rig, means a drag past the edge stores no excess to
    // undo.
    positionX = Mathf::clamp(positionX + d.x * 0.1f * sensitivityAmt * scale, minimumX, maximumX);
    // Drag y grows downwards on the screen, hence the minus: dragging down lowers z.
    positionY = Mathf::clamp(positionY - d.y * 0.1f * sensitivityAmt * scale, minimumY, maximumY);
    // At smoothSpeed 0.1 a frame of 1/60 s covers a tenth of the remaining way. A stall of 0.5 s
    // would give 3, and the clamp to 1 keeps the rig from overshooting.
    const float f = Mathf::clamp(smoothSpeed * Time::smoothDeltaTime() * 60.0f / scale, 0.0f, 1.0f);
    const Vector3 p = transform().position();
    transform().setPosition(p + (Vector3{positionX, FOV, positionY} - p) * f);
}

void SmoothMouseLook::Focus() {
    // FocusBool is true while the high height is the target, so the first call after awake goes to
    // 0 and the next returns to 20.
    FOV = FocusBool ? 0.0f : kHighHeight;
    FocusBool = !FocusBool;
}

void SmoothMouseLook::ChangFOV(float value) {
    FOV = value;
}

IDroneReach::Reach SmoothMouseLook::reach() const {
    // Focus toggles between the two heights; nothing in a mission calls ChangFOV.
    return {minimumX, maximumX, minimumY, maximumY, {kHighHeight, 0.0f}, RotationOff};
}

void SmoothMouseLook::NightVIsionEnable() {
    // NightVision tells what the next call will do, not what is showing: true means this call
    // turns the night light on.
    RenderSettings::setAmbientLight(NightVision ? kNightAmbient : Color::white());
    NightVision = !NightVision;
}

} // namespace kv
