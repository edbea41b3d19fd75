#include "PlayBot.h"

#include "GameHost.h"
#include "combat/PlayerController.h"
#include "combat/SmoothMouseLook.h"
#include "combat/WeaponController.h"
#include "combat/WeaponLauncher.h"
#include "game/ILevelObjective.h"
#include "game/Seams.h"
#include "menus/MissionTable.h"
#include "mission/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <map>

namespace kv {

namespace {
// KORVESSA_BOT_TRACE=1: the bot's decisions on standard error, for whoever teaches it.
bool tracing() {
    static const bool on = [] {
        const char* v = std::getenv("KORVESSA_BOT_TRACE");
        return v && *v && *v != '0';
    }();
    return on;
}

template <class... A> void trace(const char* format, A... args) {
    if (tracing()) {
        std::fprintf(stderr, "[bot] ");
        std::fprintf(stderr, format, args...);
        std::fprintf(stderr, "\n");
    }
}

constexpr int kDragFinger = 7;
constexpr int kFireFinger = 8;
constexpr int kFirstMission = 3; // scene position of mission 0

// The mission counter a kill of the tag raises ("" for any enemy).
int killed(const std::string& tag) {
    if (tag == "Human")
        return GameManager::Human_killed;
    if (tag == "EnemyRPG")
        return GameManager::HumanRpg_killed;
    if (tag == "Tank")
        return GameManager::Tanks_destroyed;
    if (tag == "Heli")
        return GameManager::Heli_destroyed;
    if (tag == "Jet")
        return GameManager::Jets_destroyed;
    return GameManager::Total_Kills;
}

std::string hud(const std::string& control) {
    return "Drone HUD/Controls/" + control;
}

int number(const std::optional<std::string>& text) {
    if (!text)
        return 0;
    int v = 0;
    for (char c : *text)
        if (c >= '0' && c <= '9')
            v = v * 10 + (c - '0');
        else if (v > 0)
            break;
    return v;
}
} // namespace

PlayBot::PlayBot(GameHost& host, BotHands& hands, BotEyes& eyes, Options options)
    : host_(host), hands_(hands), eyes_(eyes), options_(std::move(options)),
      random_(options_.seed * 2654435761u + 12345u) {
    std::vector<std::string> problems; // the game reports them itself
    const MissionTable table =
        MissionTable::load(host_.scenes().contentRoot() / MissionTable::kFile, problems);
    for (const auto& m : table.missions())
        names_.push_back(m.name);
}

std::string PlayBot::line(const Result& r) {
    char text[512];
    std::snprintf(text, sizeof text, "%s  %-22s %-16s %-8s %7.1f s  %4d shots  %3d kills%s",
                  r.index < 0 ? "  -"
                              : (r.index < 10 ? ("  " + std::to_string(r.index)).c_str()
                                              : (" " + std::to_string(r.index)).c_str()),
                  ("\"" + r.name + "\"").c_str(),
                  r.script.empty() ? "(no script)" : r.script.c_str(), r.outcome.c_str(), r.seconds,
                  r.shots, r.kills, r.asked ? "" : "  (played to unlock)");
    return r.note.empty() ? std::string(text) : std::string(text) + "  " + r.note;
}

std::string PlayBot::missionName(int index) const {
    if (index >= 0 && index < static_cast<int>(names_.size()))
        return names_[static_cast<std::size_t>(index)];
    const SceneEntry* scene = host_.scenes().list().at(index + kFirstMission);
    return scene ? scene->name : "Mission" + std::to_string(index);
}

bool PlayBot::waitFor(const std::function<bool()>& done, double seconds) {
    const double end = host_.world().time().realtimeSinceStartup + seconds;
    while (!done()) {
        if (host_.world().time().realtimeSinceStartup > end)
            return false;
        if (!clearInterruptions())
            hands_.frames(3);
    }
    return true;
}

bool PlayBot::clickPath(const std::string& path) {
    Button* b = eyes_.button(path);
    if (!b || !hands_.ui().clickProblem(*b).empty())
        return false;
    return hands_.click(*b);
}

bool PlayBot::clearInterruptions() {
    if (eyes_.adShowing()) {
        if (clickPath("AdOverlay/FullScreenAd/Close") ||
            clickPath("AdOverlay/ConsentForm/Card/Consent"))
            return true;
        hands_.frames(6); // the countdown before the close control
        return true;
    }
    // In play, popups are looked for a few times a second: each look searches the scene by
    // path. In the menus, always: there the next tap depends on them.
    const std::int64_t now = hands_.frameCount();
    if (eyes_.scenePosition() >= kFirstMission && now - popupsLookedAt_ < 8)
        return false;
    popupsLookedAt_ = now;
    static const char* const popups[] = {
        "RatePopup/Frame/Later",     "EnergyFullPopup/Frame/Ok", "FreeCoinsPopup/Frame/Ok",
        "RemoveAdsPanel/Frame/Ok",   "LockOfferPanel/LockLater", "LockStorePanel/LockStoreClose",
        "SaveWarningPanel/Frame/No",
    };
    for (const char* p : popups)
        if (clickPath(p))
            return true;
    if (eyes_.shown("Missile Offer")) {
        // A mission's offer of the target-missile rack: bought when the menu showed enough.
        // Coins first (the missions pay some); money when the menu showed enough of it.
        const char* choice = moneySeen_ >= 10000 && coinsSeen_ < 10
                                 ? "Missile Offer/Buy With Money"
                                 : "Missile Offer/Buy With Coins";
        trace("missile offer: %s (%d coins, %d money seen)", choice, coinsSeen_, moneySeen_);
        if (clickPath(choice))
            return true;
    }
    if (clickPath("Missile Store/Missile Store Close"))
        return true;
    if (eyes_.shown("PausePanel") && clickPath("PausePanel/ResumeButton"))
        return true;
    if (eyes_.shown("Drone Vision/DroneCanvas/Vision Panel") &&
        eyes_.button("Drone Vision/DroneCanvas/Vision Panel/Close Vision Panel") &&
        host_.world().time().timeScale <= 0.0f) {
        // A vision panel left open holds the game clock.
        return clickPath("Drone Vision/DroneCanvas/Vision Panel/Close Vision Panel");
    }
    return false;
}

void PlayBot::startUp() {
    waitFor(
        [this] {
            if (eyes_.sceneName() == "Menu" && eyes_.shown("MenuManager"))
                return true;
            if (eyes_.button("ConsentPanel/OkButton"))
                clickPath("ConsentPanel/OkButton");
            return false;
        },
        120);
}

void PlayBot::earnCoins(int target) {
    int failures = 0;
    while (coins() < target && failures < 5) {
        if (clearInterruptions())
            continue;
        if (!eyes_.shown("StorePanel")) {
            // The refill panel opens the store when the coins are short.
            if (!clickPath("EnergyPanel/Frame/RefillButton"))
                return;
            hands_.frames(3);
            continue;
        }
        const int before = number(eyes_.text("TopBar/CoinsValue"));
        trace("reward video for coins: %d", before);
        if (!clickPath("StorePanel/Frame/RewardVideoButton")) {
            ++failures;
            hands_.wait(2);
            continue;
        }
        // The video plays on the overlay; its close control comes after the countdown.
        waitFor(
            [this, before] {
                return !eyes_.adShowing() && number(eyes_.text("TopBar/CoinsValue")) > before;
            },
            60);
        if (number(eyes_.text("TopBar/CoinsValue")) <= before) {
            ++failures;
            hands_.wait(3);
        }
    }
    clickPath("StorePanel/Frame/StoreClose");
    hands_.frames(3);
}

void PlayBot::keepEnergy() {
    trace("the refill panel: %d coins", coins());
    Energy policy = options_.energy;
    if (policy == Energy::Unlimited && unlimitedBought_)
        policy = Energy::Refill;
    if (policy == Energy::Wait) {
        // Later, then the countdown runs on the game clock until the refill popup shows.
        clickPath("EnergyPanel/Frame/Later");
        waitFor([this] { return eyes_.shown("EnergyFullPopup"); }, 31 * 60);
        clickPath("EnergyFullPopup/Frame/Ok");
        return;
    }
    const int price = policy == Energy::Unlimited ? 250 : 20;
    if (number(eyes_.text("TopBar/CoinsValue")) < price)
        earnCoins(price);
    if (number(eyes_.text("TopBar/CoinsValue")) >= price) {
        if (clickPath(policy == Energy::Unlimited ? "EnergyPanel/Frame/UnlimitedButton"
                                                  : "EnergyPanel/Frame/RefillButton"))
            unlimitedBought_ = unlimitedBought_ || policy == Energy::Unlimited;
        hands_.frames(3);
        return;
    }
    // No coins to be had: the countdown it is.
    clickPath("EnergyPanel/Frame/Later");
    waitFor([this] { return eyes_.shown("EnergyFullPopup"); }, 31 * 60);
    clickPath("EnergyFullPopup/Frame/Ok");
}

bool PlayBot::toMenu() {
    return waitFor(
        [this] {
            if (eyes_.sceneName() == "Menu")
                return eyes_.shown("MenuManager");
            if (eyes_.scenePosition() >= kFirstMission && !eyes_.shown("LoadingPanel")) {
                // From a mission: the result panel's or the pause panel's menu button.
                if (clickPath("LevelCompletePanel/ClearedMenuButton") ||
                    clickPath("GameOverPanel/FailMenuButton"))
                    return false;
                if (!eyes_.shown("PausePanel"))
                    clickPath("HUD/PauseButton");
                clickPath("PausePanel/PauseMenuButton");
            }
            return false;
        },
        60);
}

int PlayBot::coins() const {
    return number(eyes_.text("TopBar/CoinsValue"));
}

int PlayBot::money() const {
    return number(eyes_.text("TopBar/MoneyValue"));
}

void PlayBot::shop() {
    shoppedAt_ = host_.world().time().sceneLoadTime;
    // The first upgrade of the first drone: the price its row shows in the hangar.
    if (!clickPath("MainPanel/HangarButton"))
        return;
    hands_.frames(3);
    const int wantCoins =
        number(eyes_.text("HangarDrones/Carousel/Cards/Card0/Upgrade1/Prices/Coins"));
    const int wantMoney =
        number(eyes_.text("HangarDrones/Carousel/Cards/Card0/Upgrade1/Prices/Money"));
    clickPath("HangarDrones/BackDrones");
    hands_.frames(3);
    for (int video = 0; video < 4 && (coins() < wantCoins || money() < wantMoney); ++video) {
        if (!eyes_.shown("StorePanel") && !clickPath("MainPanel/StoreButton"))
            break;
        hands_.frames(3);
        const int before = coins();
        if (!clickPath("StorePanel/Frame/RewardVideoButton"))
            break;
        waitFor([&] { return !eyes_.adShowing() && coins() > before; }, 60);
        trace("video: %d coins, %d money", coins(), money());
    }
    clickPath("StorePanel/Frame/StoreClose");
    hands_.frames(3);
    static const char* const kinds[] = {"Drones", "MiniGuns", "Missiles"};
    if (!clickPath("MainPanel/HangarButton"))
        return;
    hands_.frames(3);
    for (const char* kind : kinds) {
        const std::string panel = std::string("Hangar") + kind;
        if (!eyes_.shown(panel) && !clickPath("HangarDrones/Tab" + std::string(kind)) &&
            !clickPath("HangarMiniGuns/Tab" + std::string(kind)) &&
            !clickPath("HangarMissiles/Tab" + std::string(kind)))
            continue;
        hands_.wait(0.5); // the carousel settles on the equipped item
        for (int k = 1; k <= 4; ++k) {
            const std::string row = panel + "/Carousel/Cards/Card0/Upgrade" + std::to_string(k);
            const std::string buy = row + "/Upgrade" + std::to_string(k) + "Buy" + kind + "0";
            if (!eyes_.button(buy) || coins() < number(eyes_.text(row + "/Prices/Coins")) ||
                money() < number(eyes_.text(row + "/Prices/Money")))
                continue;
            const int before = money();
            clickPath(buy);
            hands_.wait(2.1); // the top bar shows what is left every 2 s
            trace("bought %s: %d money left (had %d)", buy.c_str(), money(), before);
            if (eyes_.shown("StorePanel"))
                clickPath("StorePanel/Frame/StoreClose"); // it was dearer than it looked
        }
    }
    for (const char* kind : kinds)
        if (clickPath(std::string("Hangar") + kind + "/Back" + kind))
            break;
    hands_.frames(3);
}

bool PlayBot::toLevelPanel() {
    const double end = host_.world().time().realtimeSinceStartup + 180;
    while (host_.world().time().realtimeSinceStartup < end) {
        if (eyes_.sceneName() != "Menu" || eyes_.shown("Canvas/LoadingPanel")) {
            if (eyes_.scenePosition() >= kFirstMission && !eyes_.shown("LoadingPanel"))
                toMenu();
            hands_.frames(5);
            continue;
        }
        if (clearInterruptions())
            continue;
        if (eyes_.shown("EnergyPanel")) {
            keepEnergy();
            continue;
        }
        coinsSeen_ = coins();
        moneySeen_ = money();
        if (eyes_.shown("LevelPanel"))
            return true;
        if (options_.shop && eyes_.shown("MainPanel") &&
            shoppedAt_ != host_.world().time().sceneLoadTime) {
            shop();
            continue;
        }
        if (clickPath("MainPanel/PlayButton"))
            continue;
        // Anything else open in the menu: back out of it.
        for (const char* back : {"StorePanel/Frame/StoreClose", "SettingsPanel/Frame/SettingsClose",
                                 "HangarDrones/BackDrones", "HangarMiniGuns/BackMiniGuns",
                                 "HangarMissiles/BackMissiles"})
            if (clickPath(back))
                break;
        hands_.frames(3);
    }
    return false;
}

int PlayBot::highestUnlocked() const {
    int unlocked = 0;
    for (int m = 0; eyes_.find("Mission" + std::to_string(m)); ++m)
        if (!eyes_.shown("Mission" + std::to_string(m) + "/Lock"))
            unlocked = m;
    return unlocked;
}

bool PlayBot::toMission(int index) {
    const std::string name = "Mission" + std::to_string(index);
    const double end = host_.world().time().realtimeSinceStartup + 180;
    while (host_.world().time().realtimeSinceStartup < end) {
        if (eyes_.scenePosition() == index + kFirstMission)
            return true;
        if (!toLevelPanel())
            return false;
        GameObject* button = eyes_.find(name);
        if (!button || eyes_.shown(name + "/Lock"))
            return false; // no such mission, or not unlocked yet
        auto* b = button->getComponent<Button>();
        const std::string problem = b ? hands_.ui().clickProblem(*b) : "no button";
        if (!problem.empty()) {
            // On another page of the carousel: turn towards it.
            auto* rect = button->getComponent<RectTransform>();
            GameObject* carousel = eyes_.find("LevelPanel/LevelCarousel");
            auto* view = carousel ? carousel->getComponent<RectTransform>() : nullptr;
            if (!rect || !view)
                return false;
            const float x = RectTransformUtility::screenCentre(*rect).x;
            const float middle = RectTransformUtility::screenCentre(*view).x;
            if (!clickPath(x > middle ? "LevelPanel/NextPage" : "LevelPanel/PrevPage"))
                return false;
            hands_.wait(0.6); // the page snaps into place
            continue;
        }
        if (!eyes_.shown(name + "/Highlight")) {
            hands_.click(*b);
            continue;
        }
        if (clickPath("LevelPanel/Details/StartButton")) {
            // The menu loads the mission 5 s later.
            return waitFor([&] { return eyes_.scenePosition() == index + kFirstMission; }, 30);
        }
        hands_.frames(3);
    }
    return false;
}

// A bomber takes the civilians inside his danger zone with him: at his death, `seconds` from
// now, none of them may be in it, as far as their walk tells.
bool PlayBot::bomberClear(const BotEyes::Enemy& e, float seconds) const {
    if (!e.bomber)
        return true;
    // The margin is for the step of physics between a body's move and the zone's verdict.
    // Once a bomber is dead the others have seconds left: then a smaller one has to do.
    const float margin = bombersDied_ ? 0.2f : 0.5f;
    return eyes_.civilianApproach(e.aim, seconds) > e.zoneRadius + margin;
}

std::string PlayBot::outOfReach() const {
    const Aim a = aim(eyes_.enemies());
    if (a.enemies.empty())
        return {};
    std::string names;
    for (const auto& e : a.enemies) {
        auto tap = missed_.find(e.object.get());
        auto rocket = rocketMisses_.find(e.object.get());
        const bool tapsFailed =
            e.registered || (tap != missed_.end() && tap->second > kVantageCount);
        if (!tapsFailed || rocket == rocketMisses_.end() || rocket->second < 14)
            return {};
        names += (names.empty() ? "" : ", ") + e.object.get()->name();
    }
    return names;
}

void PlayBot::countShots(Result& r) {
    // The launchers are looked up once a try (a search of the world every frame costs more
    // than the frame); a magazine that dropped since the last frame fired that many.
    if (launchers_.empty())
        for (WeaponLauncher* l : Find::components<WeaponLauncher>(true))
            launchers_.emplace_back(l);
    for (const Ref<WeaponLauncher>& ref : launchers_)
        if (WeaponLauncher* l = ref.get()) {
            auto [it, added] = ammo_.emplace(l, l->Ammo);
            if (!added && l->Ammo < it->second)
                r.shots += it->second - l->Ammo;
            it->second = l->Ammo;
        }
}

bool PlayBot::selectWeapon(int index) {
    WeaponController* w = eyes_.weapons();
    if (!w)
        return false;
    if (w->CurrentWeapon == index)
        return true;
    // Only a weapon whose button shows is the player's to choose (the rack may wait for a
    // purchase); half the time the desktop key, so both ways of choosing are played.
    const std::string button = hud("Weapons/Weapon" + std::to_string(index));
    if (!eyes_.button(button))
        return false;
    if ((random_ = random_ * 1664525u + 1013904223u) >> 31)
        hands_.key(std::to_string(index + 1));
    else
        clickPath(button);
    return true;
}

void PlayBot::fire(int holdFrames) {
    GameObject* button = eyes_.find(hud("FireButton"));
    auto* rect = button ? button->getComponent<RectTransform>() : nullptr;
    if ((random_ = random_ * 1664525u + 1013904223u) >> 31 || !rect) {
        hands_.keyDown("space");
        hands_.frames(std::max(holdFrames, 1));
        hands_.keyUp("space");
        hands_.frame();
        return;
    }
    hands_.press(kFireFinger, RectTransformUtility::screenCentre(*rect));
    hands_.frames(std::max(holdFrames, 1));
    hands_.release(kFireFinger);
    hands_.frame();
}

void PlayBot::panTowards(Vector3 world, Vector2 wanted) {
    Camera* camera = Camera::main();
    SmoothMouseLook* rig = eyes_.rig();
    if (!camera || !rig)
        return hands_.frames(5);
    // Where the wanted screen point looks at, at the target's height.
    const Ray ray = camera->viewportPointToRay({wanted.x, wanted.y, 0.0f});
    if (std::abs(ray.direction.y) < 1e-4f)
        return hands_.frames(5);
    const float t = (world.y - ray.origin.y) / ray.direction.y;
    const Vector3 seen = ray.origin + ray.direction * (t > 0 ? t : 0.0f);
    const float dx = world.x - seen.x, dz = world.z - seen.z;
    // A drag moves the rig by about 0.2 x sensitivity world units per pixel the finger
    // travels (the anchor follows half-way each frame); right is +x, up is +z.
    const float perPixel = std::max(0.2f * rig->sensitivityAmt, 0.05f);
    Vector2 travel{dx / perPixel, dz / perPixel};
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    travel.x = std::clamp(travel.x, -0.3f * w, 0.3f * w);
    travel.y = std::clamp(travel.y, -0.3f * h, 0.3f * h);
    const Vector2 middle{0.6f * w, 0.5f * h};
    const Vector2 from = middle - travel * 0.5f, to = middle + travel * 0.5f;
    trace("pan by (%.0f, %.0f) px towards (%.0f, %.0f, %.0f)", travel.x, travel.y, world.x, world.y,
          world.z);
    hands_.drag(kDragFinger, from, to, 8, 12);
    hands_.frames(20); // the rig glides on to where the drag sent it
}

PlayBot::Aim PlayBot::aim(const std::vector<BotEyes::Enemy>& all) const {
    Aim a;
    ILevelObjective* objective = eyes_.objective();
    std::vector<const GameObject*> first;
    std::vector<ILevelObjective::KillNeed> needs;
    if (objective) {
        first = objective->objectiveTargets();
        needs = objective->killNeeds();
    }
    bool anyTag = needs.empty();
    bool open = needs.empty();
    for (const auto& n : needs) {
        const int left = n.count - killed(n.tag);
        if (left <= 0)
            continue;
        open = true;
        if (n.tag.empty())
            anyTag = true;
        else if (n.exact)
            a.budget[n.tag] = left;
        else if (!a.budget.count(n.tag))
            a.budget[n.tag] = std::numeric_limits<int>::max();
    }
    for (const auto& n : needs)
        if (n.exact && !n.tag.empty() && n.count - killed(n.tag) <= 0)
            a.budget[n.tag] = 0; // reached: not one more
    a.done = !open && first.empty();
    a.threatened = std::any_of(all.begin(), all.end(),
                               [](const BotEyes::Enemy& e) { return e.threat < 40.0f; });
    for (const auto& e : all) {
        const bool objectiveTarget =
            std::find(first.begin(), first.end(), e.object.get()) != first.end();
        auto b = a.budget.find(e.tag);
        const bool wanted =
            objectiveTarget || (b != a.budget.end() ? b->second > 0 : anyTag && open);
        if (wanted)
            a.enemies.push_back(e);
    }
    // Bombers first (their death decides a crowd mission, and after the first the others
    // have seconds left), then the objective's own targets, then the rest as they come.
    std::stable_partition(a.enemies.begin(), a.enemies.end(), [&](const BotEyes::Enemy& e) {
        return std::find(first.begin(), first.end(), e.object.get()) != first.end();
    });
    std::stable_partition(a.enemies.begin(), a.enemies.end(),
                          [](const BotEyes::Enemy& e) { return e.bomber; });
    return a;
}

bool PlayBot::lockAndFire(Result& r, const Aim& aim) {
    const auto& enemies = aim.enemies;
    PlayerController* pc = eyes_.player();
    WeaponController* w = eyes_.weapons();
    if (!pc || !w)
        return false;
    const int limit = std::max(Prefs::getInt("TargetsValue", 3), 1);
    std::map<std::string, int> budget = aim.budget;
    for (const auto& e : enemies)
        if (e.locked)
            if (auto b = budget.find(e.tag); b != budget.end())
                --b->second;
    // Where on the screen a tap that found something in front of the enemy tries next: the
    // ray through a point low on the screen comes down steeper, one high up flatter, one to a
    // side slants; an enemy that no view of them shows is left to the other weapons.
    static const Vector2 vantages[] = {{0.5f, 0.2f},  {0.5f, 0.8f},  {0.25f, 0.5f},
                                       {0.78f, 0.5f}, {0.3f, 0.18f}, {0.72f, 0.18f}};
    constexpr int kVantages = static_cast<int>(std::size(vantages));
    static_assert(kVantages == kVantageCount);
    auto misses = [this](const BotEyes::Enemy& e) {
        auto it = missed_.find(e.object.get());
        return it == missed_.end() ? 0 : it->second;
    };
    auto tappable = [&](const BotEyes::Enemy& e) {
        return !e.registered && misses(e) <= kVantages;
    };
    // A bomber is locked only while no civilian is near his zone.
    auto spares = [this](const BotEyes::Enemy& target) { return bomberClear(target, 1.5f); };
    if (pc->LockTarget_count == 0 && std::none_of(enemies.begin(), enemies.end(), tappable))
        return false;
    if (w->CurrentWeapon != 3)
        return selectWeapon(3);
    // Bombers go one after the other, quickly: once one is dead the others have seconds left.
    // While several live the rack is theirs alone, one a salvo, each when his zone will be
    // clear; first the view takes in all of them, so that none needs a long pan later.
    std::vector<const BotEyes::Enemy*> bombers;
    for (const auto& e : enemies)
        if (e.bomber)
            bombers.push_back(&e);
    bombersSeen_ = std::max(bombersSeen_, static_cast<int>(bombers.size()));
    bombersDied_ = static_cast<int>(bombers.size()) < bombersSeen_;
    const bool bomberSalvo = !bombers.empty();
    if (bombers.size() > 1 && pc->LockTarget_count == 0) {
        Vector3 middle{};
        bool allInView = true;
        for (const BotEyes::Enemy* b : bombers) {
            middle = middle + b->aim / static_cast<float>(bombers.size());
            allInView = allInView && eyes_.playablePoint(b->aim).has_value();
        }
        if (!allInView && !bombersViewed_) {
            bombersViewed_ = true; // one try: they may be too far apart for one view
            panTowards(middle, {0.5f, 0.62f});
            return true;
        }
    }
    Camera* camera = Camera::main();
    const BotEyes::Enemy* toView = nullptr; // the first that waits for its vantage
    // The salvo's last missile must meet its enemy, or the rack stays spent: within the
    // view, the sure targets (slow, on the ground, not shooting back) are locked last.
    auto unsure = [](const BotEyes::Enemy& e) {
        return e.velocity.magnitude() > 8.0f || e.tag == "Heli" || e.tag == "Jet" || e.shoots;
    };
    std::vector<const BotEyes::Enemy*> order;
    for (const auto& e : enemies)
        order.push_back(&e);
    if (!bomberSalvo && !aim.threatened)
        std::stable_partition(order.begin(), order.end(),
                              [&](const BotEyes::Enemy* e) { return unsure(*e); });
    for (const BotEyes::Enemy* p : order) {
        const BotEyes::Enemy& e = *p;
        if (pc->LockTarget_count >= limit)
            break;
        GameObject* o = e.object.get();
        // Bombers are all locked for one salvo, whoever stands in their zones now: the salvo
        // waits until every zone will be clear when its missile arrives, and then they die
        // within seconds of each other, long before a countdown runs out.
        if (!o || !tappable(e) || (bomberSalvo ? !e.bomber : !spares(e)))
            continue;
        if (auto b = budget.find(e.tag); b != budget.end() && b->second <= 0)
            continue;
        const int missed = misses(e);
        if (missed > 0 && camera) {
            const Vector2 want = vantages[missed - 1];
            const Vector3 v = camera->worldToViewportPoint(e.aim);
            if (v.z <= 0 || std::abs(v.x - want.x) > 0.06f || std::abs(v.y - want.y) > 0.06f) {
                if (!toView)
                    toView = &e;
                continue;
            }
        }
        auto point = eyes_.playablePoint(e.aim);
        if (!point)
            continue;
        const int before = pc->LockTarget_count;
        hands_.tap(*point);
        trace("tap %s at (%.0f, %.0f): %s", o->name().c_str(), point->x, point->y,
              pc->LockTarget_count > before ? "locked" : "no lock");
        if (pc->LockTarget_count > before) {
            if (auto b = budget.find(e.tag); b != budget.end())
                --b->second;
        } else {
            ++missed_[o];
        }
        return true;
    }
    if (bomberSalvo && pc->LockTarget_count == 0) {
        // None clear now: the nearest in view waits for his zone, or the first is looked for.
        for (const BotEyes::Enemy* b : bombers)
            if (tappable(*b)) {
                if (!eyes_.playablePoint(b->aim))
                    panTowards(b->aim, {0.5f, 0.55f});
                else
                    hands_.frames(3);
                return true;
            }
    }
    if (bomberSalvo && pc->LockTarget_count > 0 && pc->LockTarget_count < limit)
        for (const BotEyes::Enemy* b : bombers)
            if (!b->locked && tappable(*b) && !eyes_.playablePoint(b->aim)) {
                panTowards(b->aim, {0.5f, 0.55f}); // the locks stay through the pan
                return true;
            }
    // The salvo leaves a missile a second, in lock order; each flies a second or two.
    bool bombersClear = true;
    for (std::size_t i = 0; i < pc->Target.size(); ++i)
        for (const auto& e : enemies)
            if (e.locked && e.object.get() == pc->Target[i].get() &&
                !bomberClear(e, 2.0f + static_cast<float>(i)))
                bombersClear = false;
    if (pc->LockTarget_count > 0 && !bombersClear) {
        hands_.frames(5);
        return true;
    }
    // A salvo whose every missile misses leaves the rack spent for good: when only unsure
    // targets are locked, a sure one is looked for to close it.
    if (pc->LockTarget_count > 0 && pc->LockTarget_count < limit && !bomberSalvo) {
        const bool anySure = std::any_of(enemies.begin(), enemies.end(),
                                         [&](const auto& e) { return e.locked && !unsure(e); });
        if (!anySure)
            for (const auto& e : enemies)
                if (!e.locked && !unsure(e) && tappable(e) && spares(e) &&
                    !eyes_.playablePoint(e.aim)) {
                    if (auto b = budget.find(e.tag); b != budget.end() && b->second <= 0)
                        continue;
                    panTowards(e.aim, {0.5f, 0.55f});
                    return true;
                }
    }
    if (pc->LockTarget_count > 0) {
        trace("fire a salvo of %d", pc->LockTarget_count);
        r.shots += pc->LockTarget_count;
        fire(2);
        return true;
    }
    if (toView) {
        panTowards(toView->aim, vantages[misses(*toView) - 1]);
        return true;
    }
    // Nothing to lock in view: towards the first enemy that can be locked, where it will be
    // when the pan is done (a jet outruns a drone that follows where it was).
    for (const auto& e : enemies)
        if (tappable(e) && spares(e)) {
            // One faster than the drone pans is waited for where its round takes it next.
            const bool fast = e.velocity.magnitude() > 15.0f;
            panTowards(fast ? e.beat : e.aim + e.velocity * 1.2f, {0.5f, 0.55f});
            if (fast)
                hands_.frames(30);
            return true;
        }
    return false;
}

bool PlayBot::track(const Ref<GameObject>& target, Vector2 wanted, double seconds, bool untilThere,
                    const std::function<void()>& during) {
    SmoothMouseLook* rig = eyes_.rig();
    if (!rig)
        return false;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Vector2 home{0.6f * w, 0.5f * h};
    Vector2 anchor = home, finger = home;
    bool down = false, once = static_cast<bool>(during);
    const double end = host_.world().time().realtimeSinceStartup + seconds;
    bool there = false;
    while (host_.world().time().realtimeSinceStartup < end) {
        GameObject* o = target.get();
        Camera* camera = Camera::main();
        if (!o || o->isDestroyPending() || !camera || !eyes_.rigLive())
            break;
        const auto* box = o->getComponent<BoxCollider>();
        const Vector3 aim = o->transform().transformPoint(box ? box->center : Vector3{});
        const Ray ray = camera->viewportPointToRay({wanted.x, wanted.y, 0.0f});
        if (std::abs(ray.direction.y) < 1e-4f)
            break;
        const float t = (aim.y - ray.origin.y) / ray.direction.y;
        const Vector3 seen = ray.origin + ray.direction * std::max(t, 0.0f);
        // Where the rig should be, against where the drag has already sent it.
        const Vector3 at = rig->transform().position();
        const float wantX = at.x + (aim.x - seen.x), wantZ = at.z + (aim.z - seen.z);
        const float perPixel = std::max(0.1f * rig->sensitivityAmt, 0.02f);
        Vector2 d{(wantX - rig->positionX) / perPixel, (wantZ - rig->positionY) / perPixel};
        d.x = std::clamp(d.x, -40.0f, 40.0f);
        d.y = std::clamp(d.y, -40.0f, 40.0f);
        const Vector3 v = camera->worldToViewportPoint(aim);
        there = v.z > 0 && std::abs(v.x - wanted.x) < 0.03f && std::abs(v.y - wanted.y) < 0.04f;
        if (there && untilThere)
            break;
        if (!down) {
            anchor = finger = home;
            hands_.press(kDragFinger, finger);
            down = true;
        } else {
            finger = anchor + d;
            if (finger.x < 0.3f * w || finger.x > 0.9f * w || finger.y < 0.25f * h ||
                finger.y > 0.8f * h) {
                // Far from the middle: lift and put the finger down again there.
                hands_.release(kDragFinger);
                down = false;
            } else {
                hands_.move(kDragFinger, finger);
                anchor = anchor + d * 0.5f; // the drag's anchor follows half-way each frame
            }
        }
        hands_.frame();
        if (once) {
            once = false;
            during();
        }
    }
    if (down) {
        hands_.release(kDragFinger);
        hands_.frame();
    }
    return there;
}

bool PlayBot::rocketAt(Result& r, const BotEyes::Enemy& target) {
    WeaponController* w = eyes_.weapons();
    if (!w || !Camera::main())
        return false;
    if (w->CurrentWeapon != 2) {
        if (!selectWeapon(2))
            hands_.frames(10);
        return true;
    }
    // Under the aim point first (far ones by a pan), then held there while the launcher
    // fires a second after the press and the rocket homes on the aim point.
    Camera* camera = Camera::main();
    const Vector3 v = camera->worldToViewportPoint(target.aim);
    if (v.z <= 0 || std::abs(v.x - 0.5f) > 0.25f || std::abs(v.y - 0.4f) > 0.3f) {
        // One faster than the drone pans is waited for where its round takes it next.
        if (target.velocity.magnitude() > 15.0f) {
            panTowards(target.beat, {0.5f, 0.4f});
            hands_.frames(30);
        } else {
            panTowards(target.aim + target.velocity * 1.2f, {0.5f, 0.4f});
        }
        return true;
    }
    if (!track(target.object, {0.5f, 0.4f}, 2.0, true))
        return true;
    if (target.bomber) {
        // Looked at again now that he is under the aim point: clear for the whole flight?
        for (const auto& e : eyes_.enemies())
            if (e.object.get() == target.object.get() && !bomberClear(e, 2.5f)) {
                hands_.frames(5);
                return true;
            }
    }
    const int shotsBefore = r.shots;
    trace("rocket at %s (nearest civilian %.1f)",
          target.object.get() ? target.object.get()->name().c_str() : "?", target.civilianGap);
    track(target.object, {0.5f, 0.4f}, 2.5, false, [this] {
        hands_.keyDown("space");
        hands_.frames(2);
        hands_.keyUp("space");
    });
    const bool missed = target.object.get() && !target.object.get()->isDestroyPending();
    if (missed && r.shots > shotsBefore)
        ++rocketMisses_[target.object.get()];
    trace("  %d rocket(s) left the launcher; the target %s", r.shots - shotsBefore,
          missed ? "is still there" : "is gone");
    return true;
}

void PlayBot::fight(Result& r) {
    // A mine close ahead of a friendly unit goes first: the unit would not survive it.
    const auto hazards = eyes_.hazards();
    if (!hazards.empty() && hazards.front().threat < 70.0f) {
        trace("mine %.0f from a friendly unit", hazards.front().threat);
        rocketAt(r, hazards.front());
        return;
    }
    const Aim a = aim(eyes_.enemies());
    PlayerController* pc = eyes_.player();
    if (a.enemies.empty() || a.done || !pc) {
        hands_.frames(10);
        return;
    }
    const auto& enemies = a.enemies;
    const std::int64_t now = hands_.frameCount();
    const bool ready = pc->DrawRay && pc->ShootTarget_Once;
    const bool salvo = !pc->ShootTarget_Once && pc->LockTarget_count > 0;
    trace("frame %lld: %zu enemies to shoot, rack %s, locks %d, weapon %d",
          static_cast<long long>(now), enemies.size(),
          ready   ? "ready"
          : salvo ? "firing"
                  : "spent",
          pc->LockTarget_count, eyes_.weapons() ? eyes_.weapons()->CurrentWeapon : -1);
    // Missiles still in the air may take what a new lock would count on.
    const bool exact = std::any_of(a.budget.begin(), a.budget.end(), [](const auto& b) {
        return b.second < std::numeric_limits<int>::max();
    });
    const bool inFlight = exact && !Find::objectsWithTag("Target_Messile").empty();
    if (ready && pc->LockTarget_count == 0 && inFlight) {
        hands_.frames(10);
        return;
    }
    if (ready) {
        rackSpentSince_ = -1;
        if (lockAndFire(r, a))
            return;
        // Left: enemies a tap cannot lock (again): the rockets.
        rocketAtFirstClear(r, enemies);
        return;
    }
    if (salvo) {
        hands_.frames(10);
        return;
    }
    // Spent: a missile that meets an enemy after the last launch re-arms the rack; when
    // none does within a missile's life, the rockets take over.
    if (rackSpentSince_ < 0)
        rackSpentSince_ = now;
    if (now - rackSpentSince_ < 9 * 60) {
        hands_.frames(10);
        return;
    }
    rocketAtFirstClear(r, enemies);
}

void PlayBot::rocketAtFirstClear(Result& r, const std::vector<BotEyes::Enemy>& enemies) {
    // No bomber with civilians about: the rocket leaves a second after the press.
    // While a bomber lives he is the one: others only distract from his clear moment. Else
    // the enemy that the fewest rockets have missed so far.
    const bool bomberFirst = !enemies.empty() && enemies.front().bomber;
    std::vector<const BotEyes::Enemy*> order;
    for (const auto& e : enemies)
        order.push_back(&e);
    std::stable_sort(order.begin(), order.end(), [this](const auto* a, const auto* b) {
        return rocketMisses_[a->object.get()] < rocketMisses_[b->object.get()];
    });
    for (const BotEyes::Enemy* p : order)
        if (const auto& e = *p; (!bomberFirst || e.bomber) && bomberClear(e, 2.5f)) {
            rocketAt(r, e);
            return;
        }
    hands_.frames(10); // the crowd moves on
}

void PlayBot::useVision() {
    // Some tries look through a vision mode for a moment, and switch night vision and the
    // focus on and off again, the way a player tries the buttons.
    random_ = random_ * 1664525u + 1013904223u;
    if ((random_ >> 28) % 4 != 0)
        return;
    if (clickPath("Drone Vision/DroneCanvas/Vision Toggle")) {
        hands_.frames(5);
        clickPath("Drone Vision/DroneCanvas/Vision Panel/Mode THERMAL");
        hands_.frames(5);
        clickPath("Drone Vision/DroneCanvas/Vision Panel/Close Vision Panel");
        hands_.frames(5);
    }
    clickPath(hud("NightButton"));
    hands_.frames(30);
    clickPath(hud("NightButton"));
    hands_.key("f");
    hands_.frames(60);
    hands_.key("f");
    hands_.frames(60);
}

PlayBot::Result PlayBot::play(int index, const std::string& name) {
    Result r;
    r.index = index;
    r.name = name;
    const int position = index < 0 ? -1 : index + kFirstMission;
    const std::string sceneName = index < 0 ? options_.scene : std::string{};
    // The mission scene takes over from the loading panel.
    waitFor(
        [&] {
            return index < 0 ? eyes_.sceneName() == sceneName
                             : eyes_.scenePosition() == position && !eyes_.shown("LoadingPanel");
        },
        60);
    hands_.frame();
    const double start = host_.world().time().time;
    r.script = eyes_.levelScript();
    rackSpentSince_ = -1;
    bombersViewed_ = false;
    bombersSeen_ = 0;
    bombersDied_ = false;
    ammo_.clear();
    launchers_.clear();
    missed_.clear();
    rocketMisses_.clear();
    hands_.afterFrame = [this, &r] {
        countShots(r);
        eyes_.watch();
    };
    countShots(r);
    const bool hasController = eyes_.shown("GameManager");
    bool triedVision = false;
    Ref<GameObject> cleared, failed;
    double emptySince = -1;
    const double end = host_.world().time().time + options_.missionSeconds;
    for (;;) {
        // The result panels, found once a try: the loop asks every step.
        auto shownPanel = [this](Ref<GameObject>& panel, const char* name) {
            if (!panel.get())
                panel = Ref<GameObject>(eyes_.find(name));
            GameObject* o = panel.get();
            return o && o->activeInHierarchy() && !o->isDestroyPending();
        };
        if (shownPanel(cleared, "LevelCompletePanel")) {
            r.cleared = true;
            r.outcome = "cleared";
            break;
        }
        if (shownPanel(failed, "GameOverPanel")) {
            r.outcome = "failed";
            break;
        }
        if ((index < 0 || eyes_.scenePosition() != position) && index >= 0) {
            r.outcome = "left";
            break;
        }
        if (host_.world().time().time > end) {
            r.outcome = "timeout";
            std::string left;
            for (const auto& e : eyes_.enemies())
                if (GameObject* o = e.object.get()) {
                    char at[96];
                    std::snprintf(at, sizeof at, " at (%.0f, %.0f, %.0f)", e.aim.x, e.aim.y,
                                  e.aim.z);
                    left += (left.empty() ? "" : ", ") + o->name() + at;
                }
            r.note = left.empty() ? "" : "left: " + left;
            break;
        }
        if (clearInterruptions())
            continue;
        if (!eyes_.rigLive()) {
            hands_.frames(5);
            continue;
        }
        if (!triedVision) {
            triedVision = true;
            useVision();
            continue;
        }
        if (eyes_.enemies().empty()) {
            if (!hasController) {
                // A range without a mission controller: cleared when nothing is left.
                r.cleared = true;
                r.outcome = "cleared";
                break;
            }
            if (r.script.empty()) {
                // Nothing decides the outcome of a mission without a level script.
                if (emptySince < 0)
                    emptySince = host_.world().time().time;
                if (host_.world().time().time - emptySince > 20) {
                    r.outcome = "unended";
                    break;
                }
            }
        }
        if (const std::string hidden = hands_.frameCount() % 60 < 10 ? outOfReach() : "";
            !hidden.empty()) {
            // Every enemy still needed has beaten every view and every rocket: no amount of
            // playing on changes that.
            r.outcome = "stuck";
            r.note = "cannot hit: " + hidden;
            break;
        }
        if (options_.idle)
            hands_.frames(10);
        else
            fight(r);
    }
    hands_.afterFrame = nullptr;
    r.seconds = host_.world().time().time - start;
    r.kills = GameManager::Total_Kills;
    return r;
}

bool PlayBot::run(std::ostream& out) {
    if (!options_.scene.empty()) {
        Result r = play(-1, options_.scene);
        out << line(r) << "\n"
            << "cleared " << (r.cleared ? 1 : 0) << " of 1\n";
        return r.cleared;
    }
    startUp();
    // Which missions are unlocked shows on the level panel.
    int unlocked = toLevelPanel() ? highestUnlocked() : 0;

    std::vector<int> asked = options_.missions;
    std::sort(asked.begin(), asked.end());
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    // The plan: every asked mission, and the ones before it that must be cleared first.
    std::vector<std::pair<int, bool>> plan;
    for (int m : asked) {
        for (int k = std::max(unlocked, plan.empty() ? 0 : plan.back().first + 1); k < m; ++k)
            plan.emplace_back(k, false);
        plan.emplace_back(m, true);
    }

    int cleared = 0;
    bool inScene = false; // the next mission is already loading (Next or Replay)
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const auto [m, isAsked] = plan[i];
        Result r;
        r.asked = isAsked;
        for (int attempt = 1; attempt <= options_.attempts; ++attempt) {
            if (!inScene && !toMission(m)) {
                r.index = m;
                r.name = missionName(m);
                r.asked = isAsked;
                r.outcome = m > unlocked ? "locked" : "unreached";
                break;
            }
            inScene = false;
            r = play(m, missionName(m));
            r.asked = isAsked;
            if (r.cleared)
                break;
            out << line(r) << "  (try " << attempt << " of " << options_.attempts << ")\n";
            out.flush();
            if (r.outcome == "unended")
                break; // another try ends the same way
            if (attempt < options_.attempts && clickPath("GameOverPanel/FailReplayButton"))
                inScene = true;
            else
                toMenu();
        }
        if (r.cleared) {
            unlocked = std::max(unlocked, m + 1);
            if (isAsked)
                ++cleared;
            out << line(r) << "\n";
            out.flush();
            const bool nextIsNext = i + 1 < plan.size() && plan[i + 1].first == m + 1;
            if (nextIsNext && clickPath("LevelCompletePanel/NextButton"))
                inScene = true;
            else
                toMenu();
        } else {
            if (r.outcome == "locked" || r.outcome == "unreached")
                out << line(r) << "\n";
            toMenu();
        }
    }
    out << "cleared " << cleared << " of " << asked.size() << "\n";
    return cleared == static_cast<int>(asked.size());
}

} // namespace kv
