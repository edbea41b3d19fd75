#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/input/Touch.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiRaycaster.h"

#include <vector>

namespace kv {

class Canvas;
class InputSystem;
class World;

// Turns this frame's touches into pointer events on the interface. Runs at the start of the
// frame, right after the input system: lays out the canvases, hit-tests each touch and sends
// down / up / click and drag begin / drag / end (see PointerHandlers.h).
//
// A press and a release whose click takers are the same object is a click. When a drag
// begins on another object than the one pressed (a button inside a scroll view), the press
// is let go and no click follows.
class EventSystem : public Subsystem {
public:
    explicit EventSystem(InputSystem& input) : input_(input) {}

    // The event system of the current world, or null.
    static EventSystem* current();
    // The world's event system, created with the world's input when missing.
    static EventSystem& ensure(World& world);

    // True while the finger is over a control (any graphic that takes touches), and for
    // the whole life of a finger that went down on one, including the frame it lifts.
    bool isPointerOverGameObject(int fingerId) const;
    // The mouse pointer's position, hit-tested now.
    bool isPointerOverGameObject() const;

    // A finger that went down on `control` (or inside it) is still over it.
    bool isPressing(const GameObject& control) const;
    // The mouse pointer is over `control` or one of its children.
    bool isHovering(const GameObject& control) const;

    // The control chosen with the keyboard or gamepad: arrows move to the nearest control in
    // their direction, Tab / Shift+Tab go through them in reading order (top to bottom, left
    // to right), Enter submits it. A press elsewhere ends the choice.
    GameObject* selectedGameObject() const { return selected_.get(); }
    void setSelectedGameObject(GameObject* object) { selected_ = object; }

    UiRaycaster::Hit raycast(Vector2 screenPoint) const {
        return UiRaycaster::raycast(sorted_, screenPoint);
    }
    // Top-most first.
    const std::vector<Canvas*>& canvases() const { return sorted_; }

    // Screen pixels a finger must move before a drag begins.
    float dragThreshold = 10.0f;

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    void beginFrame() override;

private:
    struct Pointer {
        int fingerId = 0;
        Vector2 pressPosition;
        Ref<GameObject> enter, press, drag;
        bool pressedOnControl = false;
        bool dragging = false;
        bool eligibleForClick = false;
        bool released = false;
    };
    Pointer& pointerFor(int fingerId);
    const Pointer* findPointer(int fingerId) const;
    void sortCanvases();
    void process(const Touch& touch);
    void press(Pointer& p, PointerEventData& data);
    void dragStep(Pointer& p, PointerEventData& data, const Touch& touch);
    void release(Pointer& p, PointerEventData& data, bool cancelled);
    void navigate();

    InputSystem& input_;
    std::vector<Canvas*> canvases_; // in the order they were enabled
    std::vector<Canvas*> sorted_;
    std::vector<Pointer> pointers_;
    Ref<GameObject> selected_;
    Ref<GameObject> hover_; // under the mouse pointer this frame
};

} // namespace kv
