/*
 * Follows one finger and reports its drag in pixels. Initial sizes the area from the current
 * screen and forgets the finger; OnDragDirection then picks a finger up, follows it and lets it
 * go, with fingerID holding its id, or -1 for none.
 */
#include "combat/TouchScreenVal.h"

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

namespace kv {

void TouchScreenVal::describe(RecordBuilder<TouchScreenVal>& r) {
    r.field("AreaTouch", &TouchScreenVal::AreaTouch);
    r.field("AreaTouch2", &TouchScreenVal::AreaTouch2);
    r.field("ImgBG", &TouchScreenVal::ImgBG);
    r.field("ImgButton", &TouchScreenVal::ImgButton);
}

void TouchScreenVal::Initial() {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    AreaTouch = {0.2f * w, 0.0f, w, h};
    fingerID = -1;
}

Vector2 TouchScreenVal::OnDragDirection(bool fixdrag) {
    Vector2 result;
    const float screenHeight = static_cast<float>(Screen::height());
    const EventSystem* ui = EventSystem::current();
    for (const Touch& touch : Input::touches()) {
        // Touches count y from the bottom of the screen and the area from the top, so y is flipped
        // before the test.
        const Vector2 q{touch.position.x, screenHeight - touch.position.y};
        const bool overControl = ui && ui->isPointerOverGameObject(touch.fingerId);
        if (AreaTouch.contains(q) && !overControl) {
            // Only a finger that went down inside the area is picked up: one that began in the
            // left fifth or on a control never pans, even when it slides in later.
            if (fingerID == -1 && touch.phase == TouchPhase::Began) {
                fingerID = touch.fingerId;
                // Anchor and finger start together, so the first frame reports no drag.
                controllerPositionTemp = controllerPositionNext = q;
            }
            if (fingerID == touch.fingerId) {
                controllerPositionNext = q;
                result = controllerPositionNext - controllerPositionTemp;
                // The anchor closes half the gap each call: a finger that jumps 40 pixels and then
                // rests reports 40, 20, 10 and so on, which lets a pan run out softly.
                if (fixdrag)
                    controllerPositionTemp = controllerPositionTemp + result * 0.5f;
                if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
                    fingerID = -1;
            }
        } else if (fingerID == touch.fingerId) {
            // Leaving the area or sliding over a control ends the drag. The same finger must lift
            // and go down again to be picked up.
            fingerID = -1;
        }
    }
    return result;
}

} // namespace kv
