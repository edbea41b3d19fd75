#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kv {

class Button;
class EnemyAI;
class GameHost;
class Component;
class GameObject;
class ILevelObjective;
class PlayerController;
class SmoothMouseLook;
class UiTestDriver;
class WeaponController;

// What a bot may look at to decide: scenes, objects and their places, tags, texts, screen
// points, panels. It only reads; it never changes a field, a flag or a stored value.
class BotEyes {
public:
    BotEyes(GameHost& host, UiTestDriver& ui);

    std::string sceneName() const;
    int scenePosition() const;

    // An object by name or path (UiTestDriver::findPath), and whether it is shown.
    GameObject* find(const std::string& path) const;
    bool shown(const std::string& path) const;
    // A shown button by path, null when it is hidden or missing.
    Button* button(const std::string& path) const;
    // Its text, when it has one.
    std::optional<std::string> text(const std::string& path) const;

    struct Enemy {
        Ref<GameObject> object;
        std::string tag;
        Vector3 aim;             // the middle of its body
        bool registered = false; // marked as locked once: a tap cannot lock it again
        bool locked = false;     // on the player's lock list now
        bool bomber = false;     // takes the civilians of his danger zone with him
        float zoneRadius = 0;    // of that zone, as the world sees it
        float civilianGap = std::numeric_limits<float>::max(); // to the nearest civilian
        float threat = 0;    // distance to the nearest thing it threatens
        Vector3 velocity;    // as watched (zero until seen twice)
        bool shoots = false; // fires at the drone (its bullets can meet a missile)
        Vector3 beat;        // the point of its patrol route it makes for (its place without one)
    };
    // Live enemies of the scene, most urgent first: nearest to what they threaten (the level
    // script's trigger, which fails the mission when they reach it, and friendly units),
    // else nearest to the view's centre.
    std::vector<Enemy> enemies() const;
    // Where civilians are.
    std::vector<Vector3> civilians() const;
    // Notes where the civilians and the enemies are now (call once a frame), so that how
    // they move can be told.
    void watch();
    // The nearest any civilian comes to `point` within `seconds`, walking on as he walks now.
    float civilianApproach(Vector3 point, float seconds) const;
    // Mines (anything that blows up where a friendly unit is going), nearest to a friendly
    // unit first, with their distance to it in `threat`; none without friendly units.
    std::vector<Enemy> hazards() const;
    // Screen point of a world point through the main camera, inside the part of the screen
    // where a tap reaches the world (not under the HUD's controls); none otherwise.
    std::optional<Vector2> playablePoint(Vector3 world) const;
    // Where the middle of the screen looks at on the ground (height y).
    std::optional<Vector3> viewCentre(float y) const;

    PlayerController* player() const;
    // The level script's objective (the seam), when the scene has one.
    ILevelObjective* objective() const;
    WeaponController* weapons() const;
    SmoothMouseLook* rig() const;
    // The rig's look is live (targets may be locked, drags pan).
    bool rigLive() const;
    // The level script on the scene, by class name ("Level1Manager"); empty when none.
    std::string levelScript() const;
    // A full-screen ad or the consent form of the ad overlay is showing.
    bool adShowing() const;

private:
    GameHost& host_;
    UiTestDriver& ui_;
    struct Walk {
        Vector3 at, velocity;
        double seen = 0; // real time of `at`
        bool civilian = false;
    };
    std::map<const GameObject*, Walk> walks_;
    template <class T> T* cached(Ref<T>& slot, std::int64_t& lookedAt) const;
    void forgetLastScene() const;
    mutable int sceneSeen_ = -1;
    mutable Ref<PlayerController> player_;
    mutable Ref<WeaponController> weapons_;
    mutable Ref<SmoothMouseLook> rig_;
    mutable Ref<Component> objective_;
    mutable std::int64_t playerAt_ = -100, weaponsAt_ = -100, rigAt_ = -100, objectiveAt_ = -100;
    double lastWatch_ = -1;
};

} // namespace kv
