#pragma once

#include "platform/core/FieldTypeOf.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <string>

namespace kv {

// Tracks one finger inside a screen rectangle (pixels from the top-left, y downwards) and
// reports its drag each frame.
struct TouchScreenVal {
    Rect AreaTouch;
    Rect AreaTouch2;
    Vector2 controllerPositionTemp;
    Vector2 controllerPositionNext;
    std::string ImgBG, ImgButton;
    int fingerID = -1;

    TouchScreenVal() { Initial(); }

    // The area starts at one fifth of the screen's width: the left fifth never pans.
    void Initial();
    // This frame's drag of the tracked finger in pixels; with `fixdrag` the anchor moves half
    // way to the finger, so a finger held still gives a drag that halves every frame.
    Vector2 OnDragDirection(bool fixdrag);
    void DrawAim() {}

    static void describe(RecordBuilder<TouchScreenVal>& r);
};

} // namespace kv
