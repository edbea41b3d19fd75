/*
 * Gives a bot a read-only view of the running game: the scene, the controls on screen, civilians,
 * mines and enemies in the order to deal with them. Positions are read afresh on each call, while
 * velocities come from notes that watch() takes, so watch() has to be called regularly for
 * enemies() to report movement. The player's parts and the level script are cached for the current
 * scene and dropped when it changes. Screen points are offered only where a tap would reach the
 * world and not a control.
 */
#include "BotEyes.h"

#include "GameHost.h"
#include "OutsideServices.h"
#include "combat/PlayerController.h"
#include "combat/SmoothMouseLook.h"
#include "combat/WeaponController.h"
#include "game/ILevelObjective.h"
#include "game/Seams.h"
#include "mission/LevelCompleteTrigger.h"
#include "opponents/CheckEffectedCrowd.h"
#include "opponents/CrowdAI.h"
#include "opponents/EnemyAI.h"
#include "opponents/EnemyShooting.h"
#include "opponents/MinesAI.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/ads/AdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextGraphic.h"
#include "platform/ui/UiTestDriver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>

namespace kv {

namespace {
constexpr std::array<const char*, 6> kLockable = {"Enemy", "Tank",  "Heli",
                                                  "Jet",   "Human", "EnemyRPG"};

// The match is exact, including case; an enemy with another tag is left out of enemies().
bool lockable(const std::string& tag) {
    return std::any_of(kLockable.begin(), kLockable.end(), [&](const char* t) { return tag == t; });
}

// Returns the first match in the search order, skipping objects that are hidden or about to be
// destroyed, and null when there is none.
template <class T> T* firstShown() {
    for (T* c : Find::components<T>())
        if (c->gameObject().activeInHierarchy() && !c->gameObject().isDestroyPending())
            return c;
    return nullptr;
}
} // namespace

BotEyes::BotEyes(GameHost& host, UiTestDriver& ui) : host_(host), ui_(ui) {}

std::string BotEyes::sceneName() const {
    return host_.scenes().activeName();
}

int BotEyes::scenePosition() const {
    return host_.scenes().activePosition();
}

GameObject* BotEyes::find(const std::string& path) const {
    return ui_.findPath(path);
}

bool BotEyes::shown(const std::string& path) const {
    GameObject* o = find(path);
    return o && o->activeInHierarchy() && !o->isDestroyPending();
}

Button* BotEyes::button(const std::string& path) const {
    GameObject* o = find(path);
    if (!o || !o->activeInHierarchy() || o->isDestroyPending())
        return nullptr;
    return o->getComponent<Button>();
}

// Unlike button(), this reads the text of a hidden object too; call shown() as well when it
// matters that the player can see it. nullopt means no such object or no text on it, which differs
// from an empty text.
std::optional<std::string> BotEyes::text(const std::string& path) const {
    GameObject* o = find(path);
    auto* t = o ? o->getComponent<TextGraphic>() : nullptr;
    return t ? std::optional<std::string>(t->text()) : std::nullopt;
}

std::vector<Vector3> BotEyes::civilians() const {
    std::vector<Vector3> out;
    for (GameObject* c : Find::objectsWithTag("Crowd"))
        if (!c->isDestroyPending() && c->activeInHierarchy())
            out.push_back(c->transform().position());
    return out;
}

void BotEyes::watch() {
    const double now = host_.world().time().realtimeSinceStartup;
    // Ten looks a second tell how things move; more only cost.
    if (now - lastWatch_ < 0.1)
        return;
    lastWatch_ = now;
    // The notes are rebuilt from the enemies present now, so those gone or hidden drop out. The
    // pointers serve only as keys and are not followed, so an old one does no harm.
    std::map<const GameObject*, Walk> next;
    auto note = [&](const GameObject* o) {
        if (o->isDestroyPending() || !o->activeInHierarchy())
            return;
        // An enemy seen for the first time has zero velocity until a second note gives it a
        // distance and a time.
        Walk w{o->transform().position(), {}, now};
        if (auto it = walks_.find(o); it != walks_.end()) {
            const double dt = now - it->second.seen;
            // A tenth of a second apart at least, else keep the older note.
            if (dt < 0.1) {
                next[o] = it->second;
                return;
            }
            // The average over the time since the last note: 0.5 units in 0.25 seconds gives 2
            // units a second.
            w.velocity = (w.at - it->second.at) / static_cast<float>(dt);
        }
        next[o] = w;
    };
    for (EnemyAI* e : Find::components<EnemyAI>())
        note(&e->gameObject());
    walks_ = std::move(next);
}

// Estimates how close any civilian's body could come to `point` within `seconds`, by following
// patrol routes at walking speed. The result is the smallest gap over all civilians, 0 when a body
// may cover the point, and the largest float when there are no civilians.
float BotEyes::civilianApproach(Vector3 point, float seconds) const {
    // Along the ground: a danger zone reaches from the ground to above a civilian's head.
    auto flat = [](Vector3 v) { return Vector3{v.x, 0.0f, v.z}; };
    const Vector3 p = flat(point);
    auto toSegment = [&p](Vector3 a, Vector3 b) {
        const Vector3 d = b - a;
        const float length2 = Vector3::dot(d, d);
        // Projects p on the leg and holds the result between its ends. From (0, 0) to (10, 0) with
        // p at (4, 3), t is 0.4 and the distance 3. A leg of no length gives the distance to its
        // start.
        const float t =
            length2 > 0 ? std::clamp(Vector3::dot(p - a, d) / length2, 0.0f, 1.0f) : 0.0f;
        return Vector3::distance(a + d * t, p);
    };
    float nearest = std::numeric_limits<float>::max();
    for (CrowdAI* c : Find::components<CrowdAI>()) {
        const GameObject& o = c->gameObject();
        if (o.isDestroyPending() || !o.activeInHierarchy())
            continue;
        // How far his body reaches out from where he stands (a car is long).
        float body = 0.0f;
        if (const auto* box = o.getComponent<BoxCollider>()) {
            const Vector3 s = o.transform().lossyScale();
            // Half the diagonal of the scaled box, which covers it whichever way it faces. A
            // footprint of 3 by 4 reaches out 2.5 units, more than it does straight ahead or to
            // the side.
            body = 0.5f * std::hypot(box->size->x * std::abs(s.x), box->size->z * std::abs(s.z));
        }
        std::vector<Vector3> points;
        for (const Ref<GameObject>& r : c->patrol)
            if (const GameObject* g = r.get())
                points.push_back(flat(g->transform().position()));
        const Vector3 at = flat(o.transform().position());
        const float speed = std::max(c->moveSpeed, 0.0f);
        float gap = Vector3::distance(at, p);
        // He walks straight to his point, then on to the next: the following one on an ordered
        // walk, any of his points on a random one (each way is followed, two points deep).
        const std::function<void(Vector3, std::size_t, float, int)> walk =
            [&](Vector3 from, std::size_t to, float left, int depth) {
                const Vector3 target = points[to];
                const float length = Vector3::distance(from, target);
                const float reach = left * speed;
                // The first branch also covers a target he already stands on: its length is 0, and
                // dividing by it would fail.
                const Vector3 end =
                    reach >= length ? target : from + (target - from) * (reach / length);
                gap = std::min(gap, toSegment(from, end));
                if (reach <= length || depth == 0)
                    return;
                // The time left after reaching the target. At speed 2 with 5 seconds left and 6
                // units to go, the leg takes 3 seconds and 2 remain for the next. The speed is
                // above 0 here because of the test before the first call.
                const float rest = left - length / speed;
                if (!c->random)
                    return walk(target, (to + 1) % points.size(), rest, depth - 1);
                // Each way is followed, so the work grows with the square of the points: with
                // five, 1 + 4 + 16 = 21 legs at most. That is why the depth is held at 2 here,
                // while an ordered walk may go once round its points.
                for (std::size_t next = 0; next < points.size(); ++next)
                    if (next != to)
                        walk(target, next, rest, depth - 1);
            };
        // The walk is followed only when no patrol point is missing, since a dropped one would
        // shift the indices away from Currentpoint. Otherwise he counts as standing still, and
        // only his present distance matters.
        if (!points.empty() && speed > 0.0f && c->patrol.size() == points.size())
            walk(at, static_cast<std::size_t>(std::max(c->Currentpoint, 0)) % points.size(),
                 seconds, c->random ? 2 : static_cast<int>(points.size()));
        nearest = std::min(nearest, std::max(gap - body, 0.0f));
    }
    return nearest;
}

// Lists mines with the one closest to a friendly unit first. Without friendly units nothing is
// threatened, so the list is empty even if mines are present.
std::vector<BotEyes::Enemy> BotEyes::hazards() const {
    std::vector<Vector3> friends;
    for (GameObject* f : Find::objectsWithTag("Friend"))
        if (!f->isDestroyPending() && f->activeInHierarchy())
            friends.push_back(f->transform().position());
    std::vector<Enemy> out;
    if (friends.empty())
        return out;
    for (MinesAI* m : Find::components<MinesAI>()) {
        GameObject& o = m->gameObject();
        if (o.isDestroyPending() || !o.activeInHierarchy())
            continue;
        Enemy mine;
        mine.object = Ref<GameObject>(&o);
        mine.tag = o.tag();
        const auto* box = o.getComponent<BoxCollider>();
        // The middle of the box in world space, or the object's own position when it has no box.
        mine.aim = o.transform().transformPoint(box ? box->center : Vector3{});
        mine.threat = std::numeric_limits<float>::max();
        for (const Vector3& f : friends)
            mine.threat = std::min(mine.threat, Vector3::distance(f, mine.aim));
        out.push_back(mine);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Enemy& a, const Enemy& b) { return a.threat < b.threat; });
    return out;
}

std::vector<BotEyes::Enemy> BotEyes::enemies() const {
    std::vector<Enemy> out;
    const std::vector<Vector3> civilians = this->civilians();
    // What enemies come for: places that fail the mission when one of them gets there (the
    // level script's trigger volume, the fail lines of a tag) and the friendly units.
    struct Guard {
        const GameObject* object;
        const BoxCollider* box; // its volume, when it has one
        std::string tag;        // only enemies of this tag threaten it; empty: any
    };
    std::vector<Guard> guarded;
    // Friendly units are guarded as points, without a volume, and against enemies of any tag.
    for (GameObject* f : Find::objectsWithTag("Friend"))
        if (!f->isDestroyPending() && f->activeInHierarchy())
            guarded.push_back({f, nullptr, {}});
    // Only triggers with `once` set count, and each is threatened only by enemies of its own tag
    // unless that tag is empty.
    for (LevelCompleteTrigger* t : Find::components<LevelCompleteTrigger>())
        if (t->gameObject().activeInHierarchy() && t->once)
            guarded.push_back({&t->gameObject(), t->getComponent<BoxCollider>(), t->Tag});
    if (Component* script = Seams::component(objective())) {
        const auto* trigger = script->getComponent<Collider>();
        if (trigger && trigger->isTrigger)
            guarded.push_back({&script->gameObject(), script->getComponent<BoxCollider>(), {}});
    }
    auto distance = [](const Guard& g, Vector3 p) {
        const Transform& t = g.object->transform();
        if (!g.box)
            return Vector3::distance(t.position(), p);
        // To the volume, not its middle: a fail line is long.
        const Vector3 local = t.inverseTransformPoint(p) - g.box->center;
        // Measured in the box's own space, where its sides line up with the axes; a point inside
        // gives 0. With a half width of 5, a point at local x 8 and within the other two sides is
        // 3 outside, or 6 world units at a scale of 2. The x scale stands for all three axes.
        const Vector3 half = g.box->size * 0.5f;
        const Vector3 outside{std::max(std::abs(local.x) - half.x, 0.0f),
                              std::max(std::abs(local.y) - half.y, 0.0f),
                              std::max(std::abs(local.z) - half.z, 0.0f)};
        return outside.magnitude() * t.lossyScale().x;
    };
    // Kept as plain pointers because they are only compared with each enemy's address.
    std::vector<const GameObject*> lockList;
    if (PlayerController* pc = player())
        for (const auto& t : pc->Target)
            lockList.push_back(t.get());
    for (EnemyAI* e : Find::components<EnemyAI>()) {
        GameObject& o = e->gameObject();
        // Wrecks, hidden objects and tags that cannot be locked are left out before any costlier
        // work is done.
        if (e->Destroyed || o.isDestroyPending() || !o.activeInHierarchy() || !lockable(o.tag()))
            continue;
        Enemy enemy;
        enemy.object = Ref<GameObject>(&o);
        enemy.tag = o.tag();
        enemy.registered = e->Registered;
        enemy.shoots = o.getComponent<EnemyShooting>() != nullptr;
        // Without a note from watch() the velocity keeps its initial value.
        if (auto it = walks_.find(&o); it != walks_.end())
            enemy.velocity = it->second.velocity;
        enemy.locked = std::find(lockList.begin(), lockList.end(), &o) != lockList.end();
        const auto* box = o.getComponent<BoxCollider>();
        enemy.aim = o.transform().transformPoint(box ? box->center : Vector3{});
        // Stays equal to the aim point for an enemy that has no patrol, or whose next point is
        // gone.
        enemy.beat = enemy.aim;
        if (!e->patrol.empty()) {
            const auto next = static_cast<std::size_t>(e->Currentpoint) % e->patrol.size();
            // Moves the aim point's offset from the enemy's origin to its next patrol point. With
            // an aim 1.5 above the origin and a patrol point at (10, 0, 4), the beat is (10, 1.5,
            // 4).
            if (const GameObject* point = e->patrol[next].get())
                enemy.beat = point->transform().position() + (enemy.aim - o.transform().position());
        }
        enemy.bomber = e->Red_Zone;
        if (const CheckEffectedCrowd* zone = e->EffectedCrowd.get())
            if (const auto* sphere = zone->getComponent<SphereCollider>()) {
                const Vector3 s = zone->transform().lossyScale();
                // The largest axis scales the sphere, so a radius of 3 under a scale of (1, 2, 1)
                // becomes 6.
                enemy.zoneRadius =
                    sphere->radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
            }
        for (const Vector3& c : civilians)
            enemy.civilianGap = std::min(enemy.civilianGap, Vector3::distance(c, enemy.aim));
        // Stays at the largest float when nothing guarded applies to this enemy, which sorts it
        // behind the others.
        enemy.threat = std::numeric_limits<float>::max();
        for (const Guard& g : guarded)
            if (g.tag.empty() || g.tag == enemy.tag)
                enemy.threat = std::min(enemy.threat, distance(g, enemy.aim));
        out.push_back(enemy);
    }
    // Where the camera looks on the ground plane. When there is no such point, every distance
    // below is 0 and enemies in one band keep the order in which they were found.
    const auto centre = viewCentre(0.0f);
    auto flat = [&](Vector3 p) {
        return centre ? std::hypot(p.x - centre->x, p.z - centre->z) : 0.0f;
    };
    // Threats in bands of 10 units, so two about as close are taken in the order of the view.
    auto band = [](float threat) { return std::floor(threat / 10.0f); };
    // Threats of 12 and 19 share band 1 and are ordered by the view, while 21 falls in band 2 and
    // comes later. Fixed bands keep the order consistent; a test for "within 10 units of each
    // other" would not, since a can be near b and b near c without a being near c.
    std::stable_sort(out.begin(), out.end(), [&](const Enemy& a, const Enemy& b) {
        if (band(a.threat) != band(b.threat))
            return band(a.threat) < band(b.threat);
        return flat(a.aim) < flat(b.aim);
    });
    return out;
}

// Gives the screen point for a world position, or nullopt when it is off screen, too near an edge
// or covered by a control.
std::optional<Vector2> BotEyes::playablePoint(Vector3 world) const {
    auto p = UiTestDriver::screenPointOf(world);
    if (!p)
        return std::nullopt;
    // A margin keeps taps off the screen's edge, where a target half outside is missed.
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // At 1280 by 720 this leaves x from 281.6 to 1241.6 and y from 28.8 to 648.
    if (p->x < 0.22f * w || p->x > 0.97f * w || p->y < 0.04f * h || p->y > 0.9f * h)
        return std::nullopt;
    if (GameObject* over = host_.events().raycast(*p).object) {
        // The variable is read once, the first time a covered point is met; changing it later in
        // the run has no effect.
        static const bool tracing = [] {
            const char* v = std::getenv("KORVESSA_BOT_TRACE");
            return v && *v && *v != '0';
        }();
        if (tracing)
            std::fprintf(stderr, "[bot] (%.0f, %.0f) is under '%s'\n", p->x, p->y,
                         over->name().c_str());
        return std::nullopt; // under a control or a panel
    }
    return p;
}

// Finds where the middle of the view meets the horizontal plane at height y. From a height of 100
// with a direction y of -0.5, the plane at 0 is met at t = 200. A view almost level with the
// plane, or one pointing away from it, gives nullopt.
std::optional<Vector3> BotEyes::viewCentre(float y) const {
    Camera* camera = Camera::main();
    if (!camera)
        return std::nullopt;
    const Ray ray = camera->viewportPointToRay({0.5f, 0.5f, 0.0f});
    if (std::abs(ray.direction.y) < 1e-4f)
        return std::nullopt;
    const float t = (y - ray.origin.y) / ray.direction.y;
    if (t <= 0)
        return std::nullopt;
    return ray.origin + ray.direction * t;
}

// The drone's parts and the level script are found once a scene (a search of every
// component is dear, and a bot asks for them many times a frame); a part not there yet (a
// rig switched on later) is looked for again a few times a second.
void BotEyes::forgetLastScene() const {
    const World& world = host_.world();
    if (sceneSeen_ == world.activeScene())
        return;
    sceneSeen_ = world.activeScene();
    player_ = {};
    weapons_ = {};
    rig_ = {};
    objective_ = {};
    // Far enough back that the first search in a new scene is made at once: even at frame 0 the
    // difference is 100, above the limits of 10 and 30.
    playerAt_ = weaponsAt_ = rigAt_ = objectiveAt_ = -100;
}

// Returns the kept part while it is still shown, otherwise searches again, but at most once in ten
// frames. Between searches it returns null, so callers must expect null for a few frames after a
// part appears or is replaced.
template <class T> T* BotEyes::cached(Ref<T>& slot, std::int64_t& lookedAt) const {
    forgetLastScene();
    const World& world = host_.world();
    T* found = slot.get();
    if (found && found->gameObject().activeInHierarchy() && !found->gameObject().isDestroyPending())
        return found;
    const std::int64_t frame = world.time().frameCount;
    if (frame - lookedAt < 10)
        return nullptr;
    lookedAt = frame;
    found = firstShown<T>();
    slot = Ref<T>(found);
    return found;
}

PlayerController* BotEyes::player() const {
    return cached(player_, playerAt_);
}

WeaponController* BotEyes::weapons() const {
    return cached(weapons_, weaponsAt_);
}

SmoothMouseLook* BotEyes::rig() const {
    return cached(rig_, rigAt_);
}

ILevelObjective* BotEyes::objective() const {
    forgetLastScene();
    // Unlike the drone's parts, a kept level script is not tested for being shown. The interface
    // is asked for again through its object, because the reference is held as a plain component. A
    // failed search is repeated after 30 frames at the earliest.
    if (Component* c = objective_.get())
        return Seams::on<ILevelObjective>(c->gameObject());
    const std::int64_t frame = host_.world().time().frameCount;
    if (frame - objectiveAt_ < 30)
        return nullptr;
    objectiveAt_ = frame;
    ILevelObjective* found = Seams::find<ILevelObjective>();
    objective_ = Ref<Component>(Seams::component(found));
    return found;
}

// False while time stands still, as when the game is paused with a time scale of 0, even if the
// rig is there and started.
bool BotEyes::rigLive() const {
    return rig() && SmoothMouseLook::start && host_.world().time().timeScale > 0.0f;
}

std::string BotEyes::levelScript() const {
    // The family's names: "Level" + number + "Manager".
    auto isScript = [](const std::string& n) {
        // "Level" and "Manager" take 12 letters, so the rest must be the number: "Level12Manager"
        // leaves 2, and "LevelManager" leaves 0 and is refused. A count above 0 also guarantees
        // that the positions used below lie inside the name.
        const std::size_t digits = n.size() >= 12 ? n.size() - 12 : 0;
        return digits > 0 && n.rfind("Level", 0) == 0 &&
               n.compare(n.size() - 7, 7, "Manager") == 0 &&
               std::all_of(n.begin() + 5, n.end() - 7, [](char c) { return c >= '0' && c <= '9'; });
    };
    // Hidden objects are searched too; only assets and objects about to be destroyed are passed
    // over. The first match is returned, and an empty string when there is none.
    for (GameObject* o : host_.world().objects()) {
        if (o->isAsset() || o->isDestroyPending())
            continue;
        for (const auto& c : o->components())
            if (isScript(c->type().name()))
                return c->type().name();
    }
    return {};
}

bool BotEyes::adShowing() const {
    return host_.services().overlay().isShowingFullScreen();
}

} // namespace kv
