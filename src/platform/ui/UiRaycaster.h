#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <vector>

namespace kv {

class Canvas;
class GameObject;
class Graphic;
class Transform;

// Finds the top-most graphic under a screen point. Canvases are given top-most first;
// inside a canvas the walk goes in reverse draw order and stops at the first hit. Inactive
// objects, disabled graphics, graphics that are no raycast target and everything under a
// panel group that does not block raycasts are passed through.
class UiRaycaster {
public:
    struct Hit {
        Graphic* graphic = nullptr;
        GameObject* object = nullptr;
        explicit operator bool() const { return graphic != nullptr; }
    };

    static Hit raycast(const std::vector<Canvas*>& canvasesTopFirst, Vector2 screenPoint);
    static Hit raycast(const Canvas& canvas, Vector2 screenPoint);

private:
    static bool visit(const Transform& t, Vector2 point, const Rect& parentRect, bool blocks,
                      Hit& hit);
};

} // namespace kv
