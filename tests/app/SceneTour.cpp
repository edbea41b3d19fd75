/*
 * Runs a game host over a scratch data folder and moves it from scene to scene, listing the
 * panels, opening them and pressing controls with a simulated finger. Panels are passed around as
 * paths, not pointers, because `open` may reload the scene during its search and has to find its
 * objects again. `load` puts the host into a scene, `panels` names what can be opened there, and
 * `open` shows one such path together with the parents it needs.
 */
#include "SceneTour.h"

#include "LayoutCheck.h"
#include "game/Menu.h"
#include "menus/MenuManger.h"
#include "mission/gamplaymanager.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/ContentFiles.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace kv::test {

namespace {
std::filesystem::path contentDir() {
    return std::filesystem::path(KORVESSA_SOURCE_DIR) / "content";
}

// The tests go from certain to approximate: a Menu always counts, then a fully transparent group,
// and only then the size rule for hidden objects. That rule wants at least a quarter of the canvas
// area: on a 1280 by 720 canvas 640 by 360 just qualifies, if a Selectable lies inside.
bool isPanel(GameObject& o) {
    if (o.getComponent<Menu>())
        return true;
    if (const CanvasGroup* group = o.getComponent<CanvasGroup>(); group && group->alpha() <= 0.0f)
        return true; // shown by fading its group in (the vision panel)
    // This is the object's own switch, so a hidden parent alone does not make an object a
    // candidate.
    if (o.activeSelf())
        return false;
    const RectTransform* rt = o.getComponent<RectTransform>();
    const Canvas* canvas = o.getComponentInParent<Canvas>(true);
    if (!rt || !canvas || !canvas->gameObject().getComponent<RectTransform>())
        return false;
    const Rect own = rt->rect();
    const Rect whole = canvas->gameObject().getComponent<RectTransform>()->rect();
    return own.width * own.height >= 0.25f * whole.width * whole.height &&
           !o.getComponentsInChildren<Selectable>(true).empty();
}
// A popup: its own picture takes touches (the HUD and the notices let them through).
bool takesTouches(const GameObject& o) {
    const Image* image = o.getComponent<Image>();
    return image && image->raycastTarget();
}

// True when one lies inside the other, in either direction. `open` uses it to spare such menus,
// since switching off a parent would hide the very panel being opened.
bool related(const GameObject& a, const GameObject& b) {
    return a.transform().isChildOf(b.transform()) || b.transform().isChildOf(a.transform());
}
} // namespace

SceneTour::SceneTour() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "korvessa-tour-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` must be writable and afterwards holds the
    // name of the new folder.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("no scratch folder");
    dataDir_ = pattern;
    HostOptions options;
    options.contentDir = contentDir();
    options.dataDir = dataDir_;
    options.captureLog = true;
    options.logToStderr = false;
    std::string error;
    host_ = GameHost::create(options, error);
    if (!host_)
        throw std::runtime_error(error);
}

SceneTour::~SceneTour() {
    // The host is finished and destroyed before its data folder is deleted. The error-code form of
    // the removal reports failure without throwing out of the destructor.
    if (host_)
        host_->finish();
    host_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

std::vector<SceneEntry> SceneTour::scenes() {
    ContentProblems problems;
    return SceneList::read(contentDir(), problems).entries();
}

// The pending load is completed before any time is run. The result is false if another scene is
// active at the end, for instance because the scene itself moved on within `seconds`.
bool SceneTour::load(int position, double seconds) {
    host_->scenes().load(position);
    host_->scenes().finishPending();
    host_->world().runSeconds(seconds);
    return SceneManager::activeScene().buildIndex == position;
}

std::vector<std::string> SceneTour::panels() const {
    std::vector<std::string> out;
    // Objects without a parent are left out, as are assets and objects about to be destroyed.
    for (GameObject* o : host_->world().objects())
        if (!o->isAsset() && !o->isDestroyPending() && o->transform().parent() &&
            o->getComponent<RectTransform>() && isPanel(*o))
            out.push_back(LayoutCheck::pathOf(*o));
    return out;
}

// If several objects share a path, the first in the world's order is returned. Inactive objects
// are found as well.
GameObject* SceneTour::objectAt(const std::string& path) {
    World* world = World::current();
    if (!world)
        return nullptr;
    for (GameObject* o : world->objects())
        if (!o->isAsset() && !o->isDestroyPending() && LayoutCheck::pathOf(*o) == path)
            return o;
    return nullptr;
}

bool SceneTour::open(const std::string& path) {
    GameObject* target = objectAt(path);
    if (!target)
        return false;
    // Built with the root first, so that parents are shown before their children; a panel switched
    // on under a hidden parent would stay invisible.
    std::vector<GameObject*> chain;
    for (Transform* t = &target->transform(); t; t = t->parent())
        chain.insert(chain.begin(), &t->gameObject());
    const auto menuManagers = Find::components<MenuManger>();
    const auto switchers = Find::components<gamplaymanager>();
    for (GameObject* o : chain) {
        // Parents already on are left alone, but the target goes through the steps below even when
        // it is on.
        if (o->activeSelf() && o != target)
            continue;
        Menu* menu = o->getComponent<Menu>();
        bool shown = false;
        // The game's own managers come first, so that their record of the current menu stays
        // right. A manager that lists the menu is preferred, then one whose current menu has the
        // same parent; only without either is the object switched on directly.
        for (MenuManger* m : menuManagers)
            if (menu && std::any_of(m->Menus.begin(), m->Menus.end(),
                                    [&](const Ref<Menu>& r) { return r.get() == menu; })) {
                m->ShowMenu(menu);
                shown = true;
            }
        for (gamplaymanager* g : switchers) {
            Menu* current = g->CurrentMenu.get();
            if (!shown && menu && current && current != menu &&
                current->transform().parent() == o->transform().parent()) {
                g->ShowMenu(menu);
                shown = true;
            }
        }
        if (!shown) {
            // One popup at a time: a panel that takes touches over the scene closes the
            // others that do, as the game's buttons do when they open one from another.
            if (o == target && takesTouches(*o))
                for (Menu* other : Find::components<Menu>())
                    if (&other->gameObject() != o && takesTouches(other->gameObject()) &&
                        !related(other->gameObject(), *o))
                        other->gameObject().setActive(false);
            o->setActive(true);
        }
    }
    // A panel faded in and out by its component: found by pressing, one at a time, what the
    // scene offers until it shows.
    if (const CanvasGroup* group = target->getComponent<CanvasGroup>();
        group && group->alpha() <= 0) {
        const int position = SceneManager::activeScene().buildIndex;
        const std::vector<GameObject*> controls = LayoutCheck::pressable();
        // Reloading the scene replaces its objects, so the paths are collected first and each
        // control is looked up again before its press.
        std::vector<std::string> paths;
        for (GameObject* c : controls)
            paths.push_back(LayoutCheck::pathOf(*c));
        for (const std::string& p : paths) {
            GameObject* control = objectAt(p);
            if (!control || !press(*control))
                continue;
            // Half a second lets a fade begin; any alpha above zero counts as shown.
            host_->world().runSeconds(0.5);
            // The press may have changed the scene, so the old pointer is not used again.
            target = objectAt(path);
            if (target && target->getComponent<CanvasGroup>()->alpha() > 0)
                return true;
            // A press that did not help may have changed anything, so the next control starts from
            // a newly loaded scene.
            load(position);
        }
        return false;
    }
    return true;
}

// Touches the middle between two opposite corners: (100, 50) and (300, 110) give (200, 80). Press
// and release each get a frame of their own, so the game sees them as separate steps. True means
// that the touch was sent, not that the control reacted.
bool SceneTour::press(GameObject& control) {
    const RectTransform* rt = control.getComponent<RectTransform>();
    if (!rt)
        return false;
    const auto c = rt->worldCorners();
    host_->input().pressFinger(kFinger, {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    host_->world().frame();
    host_->input().releaseFinger(kFinger);
    host_->world().frame();
    return true;
}

} // namespace kv::test
