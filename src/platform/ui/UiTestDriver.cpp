/*
 * Plays touches against the running world and reads back what the interface shows. Lookups go by
 * name through findObject, which takes a filter so that findWith can ask for a component. Gestures
 * write finger state into the input system and call step() after each change, so the world handles
 * every change in a frame of its own. Positions come from the laid-out rectangles, so the canvases
 * are laid out before a centre is read. A click is judged by whether the button's own event fired,
 * with clickProblem supplying the reason when it did not.
 */
#include "platform/ui/UiTestDriver.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/TextGraphic.h"

namespace kv {

UiTestDriver::UiTestDriver(World& world, int fingerId)
    : world_(world), input_(InputSystem::ensure(world)), events_(EventSystem::ensure(world)),
      finger_(fingerId) {}

GameObject* UiTestDriver::findObject(std::string_view name, bool activeOnly,
                                     bool (*accept)(const GameObject&)) const {
    // The first inactive match is held back while the search goes on, so an active object later in
    // the list still wins.
    GameObject* inactive = nullptr;
    for (GameObject* o : world_.objectsNamed(name)) {
        if (o->isAsset() || o->isDestroyPending() || !accept(*o))
            continue;
        if (o->activeInHierarchy())
            return o;
        if (!inactive)
            inactive = o;
    }
    return activeOnly ? nullptr : inactive;
}

template <class T> T* UiTestDriver::findWith(std::string_view name, bool activeOnly) const {
    // The lambda captures nothing, so it converts to the plain function pointer findObject takes.
    GameObject* o = findObject(name, activeOnly,
                               [](const GameObject& g) { return g.getComponent<T>() != nullptr; });
    return o ? o->getComponent<T>() : nullptr;
}

GameObject* UiTestDriver::find(std::string_view name, bool activeOnly) const {
    return findObject(name, activeOnly, [](const GameObject&) { return true; });
}

GameObject* UiTestDriver::findPath(std::string_view nameOrPath) const {
    const std::size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos)
        return find(nameOrPath);
    // "Canvas/PausePanel/ResumeButton" splits into "Canvas" and "PausePanel/ResumeButton"; the
    // rest is looked up below the object that has the first name.
    const std::string_view first = nameOrPath.substr(0, slash);
    const std::string rest(nameOrPath.substr(slash + 1));
    auto alive = [](Transform* t) {
        return t && !t->gameObject().isDestroyPending() ? &t->gameObject() : nullptr;
    };
    // Root objects come first, and each root of that name is tried until one holds the rest of the
    // path.
    for (GameObject* o : world_.objectsNamed(first)) {
        if (o->isAsset() || o->transform().parent())
            continue;
        if (GameObject* found = alive(o->transform().find(rest)))
            return found;
    }
    // The fallback tries a single starting object, the one find() prefers, and not every object of
    // that name.
    GameObject* start = find(first);
    return start ? alive(start->transform().find(rest)) : nullptr;
}

void UiTestDriver::layout() const {
    for (Canvas* canvas : events_.canvases())
        canvas->updateLayout();
}

UiTestDriver::Result UiTestDriver::click(std::string_view name) {
    Button* button = findWith<Button>(name, true);
    if (!button)
        return {false, "no active button named '" + std::string(name) + "'"};
    return click(*button, name);
}

std::string UiTestDriver::clickProblem(Button& button) const {
    auto* rt = button.getComponent<RectTransform>();
    if (!rt)
        return "has no RectTransform";
    layout();
    Vector2 centre = RectTransformUtility::screenCentre(*rt);
    // The hit may be another object, such as a graphic below the button, as long as the click
    // handler found from it sits on the button's object.
    GameObject* hit = events_.raycast(centre).object;
    GameObject* taker = PointerDispatch::findTaker<IPointerClickHandler>(hit);
    if (taker != &button.gameObject())
        return hit ? "is covered by '" + hit->name() + "'" : "takes no touches at its centre";
    if (!button.isInteractable())
        return "is not interactable";
    return {};
}

UiTestDriver::Result UiTestDriver::click(Button& button) {
    return click(button, button.gameObject().name());
}

UiTestDriver::Result UiTestDriver::click(Button& target, std::string_view name) {
    Button* button = &target;
    if (!button->gameObject().activeInHierarchy())
        return {false, "button '" + std::string(name) + "' is not active"};
    auto* rt = button->getComponent<RectTransform>();
    if (!rt)
        return {false, "button '" + std::string(name) + "' has no RectTransform"};
    // Why the click would not arrive, said before the world moves on.
    const std::string reason = clickProblem(*button);
    // clickProblem has just run the layout, so the rectangle read here is current.
    Vector2 centre = RectTransformUtility::screenCentre(*rt);

    bool clicked = false;
    // The frames run by tap may destroy the button, so it is reached through the Ref afterwards.
    // The listener points at a local variable and has to be removed before this method returns.
    Ref<Button> ref(button);
    auto id = button->onClick().addListener([&clicked] { clicked = true; });
    tap(centre);
    if (Button* still = ref.get())
        still->onClick().removeListener(id);
    // The event decides: a reason found beforehand is dropped if the click arrived after all.
    if (clicked)
        return {true, {}};
    return {false, "button '" + std::string(name) + "' " +
                       (reason.empty() ? "did not get the click" : reason)};
}

std::optional<Vector2> UiTestDriver::screenPointOf(Vector3 world) {
    Camera* camera = Camera::main();
    if (!camera)
        return std::nullopt;
    const Vector3 p = camera->worldToScreenPoint(world);
    // The left and bottom edges count as on screen, the right and top ones do not: at a width of
    // 1920, x = 1919.5 passes and x = 1920 fails.
    if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= static_cast<float>(camera->pixelWidth()) ||
        p.y >= static_cast<float>(camera->pixelHeight()))
        return std::nullopt;
    return p.xy();
}

UiTestDriver::Result UiTestDriver::tapObject(const GameObject& object, std::string_view name) {
    if (!Camera::main())
        return {false, "no main camera"};
    auto p = screenPointOf(object.transform().position());
    if (!p)
        return {false, "'" + std::string(name) + "' is not on the screen"};
    tap(*p);
    return {true, {}};
}

void UiTestDriver::step() {
    if (frameStep_)
        frameStep_();
    else
        world_.frame();
}

void UiTestDriver::tap(Vector2 screenPoint) {
    // Press and release each get a frame; without the step between them no frame would see the
    // finger down.
    input_.pressFinger(finger_, screenPoint);
    step();
    input_.releaseFinger(finger_);
    step();
}

UiTestDriver::Result UiTestDriver::drag(std::string_view name, Vector2 delta, int frames) {
    auto centre = screenCentre(name);
    if (!centre)
        return {false, "no object named '" + std::string(name) + "' with a RectTransform"};
    drag(*centre, *centre + delta, frames);
    return {true, {}};
}

void UiTestDriver::drag(Vector2 from, Vector2 to, int frames) {
    // With 0 frames the loop would not run and the finger would lift where it was pressed.
    frames = frames < 1 ? 1 : frames;
    input_.pressFinger(finger_, from);
    step();
    for (int i = 1; i <= frames; ++i) {
        // From x = 0 to x = 100 over 4 frames the finger goes to 25, 50, 75 and 100, so the last
        // move lands exactly on the target.
        input_.moveFinger(finger_, Vector2::lerp(from, to, static_cast<float>(i) / frames));
        step();
    }
    input_.releaseFinger(finger_);
    step();
}

std::optional<std::string> UiTestDriver::text(std::string_view name) const {
    auto* t = findWith<TextGraphic>(name, false);
    // Nullopt means no such widget, which keeps it apart from a widget whose text is empty.
    return t ? std::optional<std::string>(t->text()) : std::nullopt;
}

std::optional<float> UiTestDriver::fillAmount(std::string_view name) const {
    auto* image = findWith<Image>(name, false);
    return image ? std::optional<float>(image->fillAmount()) : std::nullopt;
}

std::optional<Color> UiTestDriver::color(std::string_view name) const {
    auto* g = findWith<Graphic>(name, false);
    return g ? std::optional<Color>(g->color()) : std::nullopt;
}

std::optional<Vector2> UiTestDriver::screenCentre(std::string_view name) const {
    auto* rt = findWith<RectTransform>(name, false);
    if (!rt)
        return std::nullopt;
    layout();
    return RectTransformUtility::screenCentre(*rt);
}

} // namespace kv
