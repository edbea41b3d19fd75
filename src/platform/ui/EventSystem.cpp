/*
 * Turns touches and keys into calls on interface objects, once per frame from beginFrame. Each
 * finger has a Pointer that remembers what it pressed, what it may drag and where it went down,
 * and process() moves it through press, dragStep and release. Canvases register themselves, and
 * sorted_ holds them topmost first. The keyboard works on a separate selected_ object, which a new
 * touch clears.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace kv {

EventSystem* EventSystem::current() {
    World* world = World::current();
    return world ? world->findSubsystem<EventSystem>() : nullptr;
}

EventSystem& EventSystem::ensure(World& world) {
    if (auto* found = world.findSubsystem<EventSystem>())
        return *found;
    // Added after the input, so it sees this frame's touches.
    InputSystem& input = InputSystem::ensure(world);
    return world.emplaceSubsystem(std::make_unique<EventSystem>(input));
}

// Adding a canvas twice keeps its first place in the list. The order is rebuilt either way.
void EventSystem::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
    sortCanvases();
}

void EventSystem::removeCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    sortCanvases();
}

void EventSystem::sortCanvases() {
    // Higher sorting order on top; among equals the one enabled last.
    sorted_.assign(canvases_.rbegin(), canvases_.rend());
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder() > b->sortingOrder();
    });
}

EventSystem::Pointer& EventSystem::pointerFor(int fingerId) {
    for (Pointer& p : pointers_)
        if (p.fingerId == fingerId)
            return p;
    pointers_.push_back({});
    pointers_.back().fingerId = fingerId;
    return pointers_.back();
}

const EventSystem::Pointer* EventSystem::findPointer(int fingerId) const {
    for (const Pointer& p : pointers_)
        if (p.fingerId == fingerId)
            return &p;
    return nullptr;
}

// pressedOnControl is set when the finger goes down, so a finger that started on the interface
// still counts after sliding off it.
bool EventSystem::isPointerOverGameObject(int fingerId) const {
    const Pointer* p = findPointer(fingerId);
    return p && (p->pressedOnControl || p->enter);
}

// Casts afresh at the pointer's position, so it needs no tracked finger.
bool EventSystem::isPointerOverGameObject() const {
    return static_cast<bool>(raycast(input_.pointerPosition()));
}

namespace {
bool within(const GameObject* object, const GameObject& control) {
    return object && object->transform().isChildOf(control.transform());
}
} // namespace

// Needs the finger both to have gone down on the control and to be over it now, so sliding off
// stops the pressed state and sliding back restores it.
bool EventSystem::isPressing(const GameObject& control) const {
    return std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) {
        return !p.released && within(p.press.get(), control) && within(p.enter.get(), control);
    });
}

bool EventSystem::isHovering(const GameObject& control) const {
    return within(hover_.get(), control);
}

void EventSystem::beginFrame() {
    // A released pointer is kept until the next frame begins, so queries made later in the release
    // frame still find it.
    std::erase_if(pointers_, [](const Pointer& p) { return p.released; });
    // Copies: a canvas may be enabled or disabled by a handler below.
    for (Canvas* canvas : std::vector<Canvas*>(canvases_))
        canvas->updateLayout();
    // Canvas::setSortingOrder only stores the number, so the order is rebuilt each frame. This and
    // the layout come before the touches because the raycasts depend on both.
    sortCanvases();
    for (const Touch& touch : std::vector<Touch>(input_.touches()))
        process(touch);
    // Taken after the touches, so it reflects whatever their handlers opened or closed.
    hover_ = input_.hasPointer() ? raycast(input_.pointerPosition()).object : nullptr;
    navigate();
}

namespace {
struct Candidate {
    Selectable* control;
    Vector2 centre;
};

// Gathers usable controls with their centres, skipping inactive subtrees. A control that cannot be
// used is left out, but its children are still visited.
void collect(Transform& t, std::vector<Candidate>& out) {
    GameObject& o = t.gameObject();
    if (!o.activeInHierarchy())
        return;
    auto* control = o.getComponent<Selectable>();
    auto* rect = o.getComponent<RectTransform>();
    if (control && rect && control->isActiveAndEnabled() && control->isInteractable() &&
        std::none_of(out.begin(), out.end(),
                     [&](const Candidate& c) { return c.control == control; })) {
        const auto corners = rect->worldCorners();
        // Corners 0 and 2 are treated as opposite, so their average is the centre.
        out.push_back(
            {control, {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2}});
    }
    for (Transform* child : std::vector<Transform*>(t.children()))
        collect(*child, out);
}
} // namespace

// Return acts on the selection and ends the step, so a Tab or arrow pressed in the same frame is
// ignored. Otherwise the candidates are gathered anew, since controls may have moved, closed or
// been covered since the last key.
void EventSystem::navigate() {
    Vector2 direction;
    if (input_.keyDown(KeyCode::UpArrow))
        direction = {0, 1};
    else if (input_.keyDown(KeyCode::DownArrow))
        direction = {0, -1};
    else if (input_.keyDown(KeyCode::LeftArrow))
        direction = {-1, 0};
    else if (input_.keyDown(KeyCode::RightArrow))
        direction = {1, 0};
    const bool tab = input_.keyDown(KeyCode::Tab);
    if (input_.keyDown(KeyCode::Return)) {
        GameObject* chosen = selected_.get();
        auto* control = chosen ? chosen->getComponent<Selectable>() : nullptr;
        // Checked here because Button::onSubmit presses without checking, and the control may have
        // been disabled since it was selected.
        if (control && control->isActiveAndEnabled() && control->isInteractable())
            control->onSubmit();
        return;
    }
    if (!tab && direction == Vector2::zero())
        return;

    std::vector<Candidate> all;
    for (Canvas* canvas : sorted_)
        collect(canvas->transform(), all);
    // Only what a finger could press: a control behind an open panel is not chosen.
    std::erase_if(all, [&](const Candidate& c) {
        // The hit may be a part inside the control, such as a label on a button, so its ancestors
        // are searched for the control. With no hit the control is dropped.
        GameObject* hit = raycast(c.centre).object;
        for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
            if (&t->gameObject() == &c.control->gameObject())
                return false;
        return true;
    });
    if (all.empty())
        return;
    // Reading order: rows from the top, then left to right (a pixel of slack keeps a row).
    std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
        if (std::abs(a.centre.y - b.centre.y) > 1)
            return a.centre.y > b.centre.y;
        return a.centre.x < b.centre.x;
    });
    const auto current = std::find_if(all.begin(), all.end(), [&](const Candidate& c) {
        return &c.control->gameObject() == selected_.get();
    });
    const bool back = input_.key(KeyCode::LeftShift) || input_.key(KeyCode::RightShift);
    // With nothing selected, or a selection that is no longer a candidate, the first control is
    // chosen, or the last for Shift+Tab. An arrow key also only picks the first.
    if (current == all.end()) {
        selected_ = &(tab && back ? all.back() : all.front()).control->gameObject();
        return;
    }
    if (tab) {
        const auto n = static_cast<std::ptrdiff_t>(all.size());
        // Going back adds n - 1 instead of subtracting 1, so the index is never negative. With
        // four controls, back from 0 gives 3, and forward from 3 gives 4 % 4 = 0.
        const std::ptrdiff_t i = ((current - all.begin()) + (back ? n - 1 : 1)) % n;
        selected_ = &all[static_cast<std::size_t>(i)].control->gameObject();
        return;
    }
    // The nearest control ahead, sideways distance counting double.
    const Candidate* best = nullptr;
    float bestScore = 0;
    for (const Candidate& c : all) {
        const Vector2 d = c.centre - current->centre;
        // Splits the offset into distance along the arrow and distance across it.
        const float ahead = d.x * direction.x + d.y * direction.y;
        const float side = std::abs(d.x * direction.y - d.y * direction.x);
        // Drops what is level or behind, including the current control itself, and what lies too
        // far to the side. For the right arrow, an offset of (10, 30) is dropped because 30
        // exceeds 20.
        if (ahead <= 0 || side > 2 * ahead)
            continue;
        // An offset of (100, 20) scores 140 and one of (60, 50) scores 160, so the better aligned
        // control wins although it is farther. On a tie the earlier one in reading order stays.
        const float score = ahead + 2 * side;
        if (!best || score < bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    // With nothing ahead the selection stays where it is.
    if (best)
        selected_ = &best->control->gameObject();
}

// Runs one touch through its pointer's state. What is under the finger is found again on each
// call, while the press and drag targets stay those chosen when it went down.
void EventSystem::process(const Touch& touch) {
    if (touch.phase != TouchPhase::Began && !findPointer(touch.fingerId))
        return; // went down before the event system existed
    Pointer& p = pointerFor(touch.fingerId);
    UiRaycaster::Hit hit = raycast(touch.position);
    p.enter = hit.object;

    PointerEventData data;
    data.pointerId = touch.fingerId;
    data.position = touch.position;
    data.delta = touch.deltaPosition;
    data.pointerEnter = hit.object;
    switch (touch.phase) {
    case TouchPhase::Began:
        selected_.reset(); // the finger takes over from the keyboard
        p.pressPosition = touch.position;
        p.pressedOnControl = static_cast<bool>(hit);
        data.pressPosition = touch.position;
        press(p, data);
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        dragStep(p, data, touch);
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        // The last movement is handled before the release, so a quick flick that passes the
        // threshold only on its final report still begins a drag and gets its end.
        dragStep(p, data, touch);
        release(p, data, touch.phase == TouchPhase::Canceled);
        break;
    }
}

// Chooses the targets for the whole gesture. An object that takes only clicks is used when nothing
// takes the press itself, otherwise it could not be clicked. The drag target is looked up
// separately and may be another object, such as a scrolling area around a button.
void EventSystem::press(Pointer& p, PointerEventData& data) {
    GameObject* hit = data.pointerEnter;
    GameObject* pressed = PointerDispatch::findTaker<IPointerDownHandler>(hit);
    if (!pressed)
        pressed = PointerDispatch::findTaker<IPointerClickHandler>(hit);
    GameObject* drag = PointerDispatch::findTaker<IDragHandler>(hit);
    p.press = pressed;
    p.drag = drag;
    // The state is stored before the handlers run, so isPressing() already answers correctly
    // inside them.
    p.eligibleForClick = pressed != nullptr;
    p.dragging = false;
    data.pointerPress = pressed;
    data.pointerDrag = drag;
    PointerDispatch::send<IPointerDownHandler>(pressed, [&](auto& h) { h.onPointerDown(data); });
    PointerDispatch::send<IInitializePotentialDragHandler>(
        drag, [&](auto& h) { h.onInitializePotentialDrag(data); });
}

// Refills the event data from the pointer, since each touch report starts with fresh data. Without
// a drag target there is nothing more to do, and the press stays open for a click however far the
// finger moves.
void EventSystem::dragStep(Pointer& p, PointerEventData& data, const Touch& touch) {
    data.pressPosition = p.pressPosition;
    data.pointerPress = p.press.get();
    data.pointerDrag = p.drag.get();
    data.dragging = p.dragging;
    GameObject* drag = p.drag.get();
    if (!drag)
        return;
    // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100 and
    // begins the drag. The distance is from the press point, so slow movement adds up.
    if (!p.dragging &&
        (touch.position - p.pressPosition).sqrMagnitude() >= dragThreshold * dragThreshold) {
        p.dragging = data.dragging = true;
        PointerDispatch::send<IBeginDragHandler>(drag, [&](auto& h) { h.onBeginDrag(data); });
        // When another object takes over the drag, the pressed one gets its pointer-up now and
        // loses the click, so scrolling does not press a button. If both are the same object it
        // keeps the press, and can still be clicked on release.
        if (GameObject* pressed = p.press.get(); pressed && pressed != drag) {
            PointerDispatch::send<IPointerUpHandler>(pressed,
                                                     [&](auto& h) { h.onPointerUp(data); });
            p.press.reset();
            p.eligibleForClick = false;
            data.pointerPress = nullptr;
        }
    }
    // A drag that has just begun gets its first onDrag in this same call. A finger at rest sends
    // none.
    if (p.dragging && touch.deltaPosition != Vector2::zero())
        PointerDispatch::send<IDragHandler>(p.drag.get(), [&](auto& h) { h.onDrag(data); });
}

// Sends pointer-up, then the click, then the end of the drag. A cancelled touch still gets the
// first and last, so handlers can undo their pressed or dragging state, but no click.
void EventSystem::release(Pointer& p, PointerEventData& data, bool cancelled) {
    // Set first, so isPressing() no longer counts this finger while the handlers run.
    p.released = true;
    GameObject* pressed = p.press.get();
    PointerDispatch::send<IPointerUpHandler>(pressed, [&](auto& h) { h.onPointerUp(data); });
    GameObject* clickTaker = PointerDispatch::findTaker<IPointerClickHandler>(data.pointerEnter);
    // The click taker under the finger now must be the object that was pressed, so letting go
    // elsewhere does not click.
    if (!cancelled && p.eligibleForClick && pressed && pressed == clickTaker)
        PointerDispatch::send<IPointerClickHandler>(pressed,
                                                    [&](auto& h) { h.onPointerClick(data); });
    if (p.dragging)
        PointerDispatch::send<IEndDragHandler>(p.drag.get(), [&](auto& h) { h.onEndDrag(data); });
    p.dragging = false;
    p.press.reset();
    p.drag.reset();
}

} // namespace kv
