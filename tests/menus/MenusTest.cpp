/*
 * Checks the menu screens: the first panel, purchases, page carousels, the hangar, level
 * selection, the mission table, and the energy and coin reminders. Most tests start with a fixture
 * that installs an in-memory store and notification list, fixes the clock and holds a world. They
 * build objects in code, wire the fields by hand, run some frames, and read the outcome from
 * stored values, active flags, texts and captured log lines. The services are process-wide, so the
 * fixture detaches its own at the end, and several tables of cases make a new fixture per row.
 */
#include "game/IRemoteAddresses.h"
#include "game/Menu.h"
#include "game/ProgressKeys.h"
#include "menus/AudioPlay.h"
#include "menus/DroneSpecs.h"
#include "menus/EnergyRefillManager.h"
#include "menus/LevelSelection.h"
#include "menus/MenuManger.h"
#include "menus/MissionTable.h"
#include "menus/ModelSelection.h"
#include "menus/NotificationsScript.h"
#include "menus/ScrollSnapRect.h"
#include "menus/ScrollSnapRect1.h"
#include "menus/ScrollSnapRect2.h"
#include "menus/SelectionUnlockManager.h"
#include "menus/SetEnergyBar.h"
#include "menus/SetLoadOuts.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/device/DateTimeText.h"
#include "platform/device/DeviceClock.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/notifications/LocalNotifications.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace kv::test {
namespace {

// Keeps scheduled notifications in memory.
class MemoryNotifications : public NotificationService {
public:
    // Ids count up from 1. Entries a test pushes straight into items do not advance the counter.
    int nextId() override { return ++last; }
    void schedule(const LocalNotification& n) override { items.push_back(n); }
    std::vector<LocalNotification> pending() override { return items; }
    // An unknown id removes nothing.
    void cancel(int id) override {
        std::erase_if(items, [id](const LocalNotification& n) { return n.id == id; });
    }
    void cancelAll() override { items.clear(); }
    int last = 0;
    std::vector<LocalNotification> items;
};

struct MenusFixture {
    MenusFixture() {
        Prefs::use(&store);
        LocalNotifications::use(notifications);
        // Time stands still from here and moves only when a test advances it, so countdown texts
        // can be compared exactly.
        DeviceClock::setFixed(DateTime::fromParts({2026, 12, 24, 12, 0, 0}));
    }
    // Detaches the notification list and the store and returns to the system clock, so nothing
    // process-wide refers to this fixture's members once they are gone.
    ~MenusFixture() {
        LocalNotifications::use(nullptr);
        DeviceClock::useSystemClock();
        Prefs::use(nullptr);
    }
    GameObject* panel(const char* name, bool active = false) {
        GameObject* o = GameObject::create(name);
        o->addComponent<Menu>();
        o->setActive(active);
        return o;
    }

    // Members are destroyed in reverse order: the world goes first, while the store, the
    // notifications and the log capture still exist. The destructor's body has run by then, so
    // Prefs no longer points at this store during that teardown.
    MemoryStore store;
    std::shared_ptr<MemoryNotifications> notifications = std::make_shared<MemoryNotifications>();
    CaptureLogSink::Scope log;
    World world;
};

// ---------------------------------------------------------------- main menu

// A button's sound plays once per press on the source beside it, presses overlapping.
TEST(AudioPlayTest, EachCallPlaysTheClipOnceOnTheSourceBesideIt) {
    MenusFixture f;
    auto audio = std::make_shared<NullAudioBackend>();
    AudioBackend::install(audio);
    GameObject* button = GameObject::create("Button");
    button->addComponent<AudioSource>();
    auto* play = button->addComponent<AudioPlay>();
    // One second of sound. No frame runs between the two presses, so both voices are still listed
    // when they are counted.
    play->Audio_Clip = std::make_shared<AudioClip>("click", 44100, 1, std::vector<float>(44100));
    play->Audio_Play();
    play->Audio_Play();
    int clicks = 0;
    for (const AudioVoice& v : audio->voices())
        clicks += v.clip && v.clip->name() == "click";
    EXPECT_EQ(clicks, 2);

    GameObject* silent = GameObject::create("Silent"); // no source: nothing, no fault
    silent->addComponent<AudioPlay>()->Audio_Clip = play->Audio_Clip;
    silent->getComponent<AudioPlay>()->Audio_Play();
    EXPECT_EQ(audio->voices().size(), 2u);
    // The fixture does not manage the audio backend, so the test takes its own out again.
    AudioBackend::install(nullptr);
}

TEST(MenuMangerTest, FirstPanelByEnergy) {
    struct Case {
        bool firstRun;
        float energy;
        int infinite;
        bool refillFirst;
        float energyAfter;
    };
    // A first run starts with full energy even though 0 is stored. Later, 0 opens the refill panel
    // unless energy is infinite, and 0.3 is enough for the main panel.
    for (Case c : {Case{true, 0.0f, 0, false, 1.0f}, Case{false, 0.0f, 0, true, 0.0f},
                   Case{false, 0.0f, 1, false, 0.0f}, Case{false, 0.3f, 0, false, 0.3f}}) {
        MenusFixture f;
        // The key's absence is what makes a run the first one; the manager writes it itself, as
        // checked below.
        if (!c.firstRun)
            Prefs::setInt(keys::EnergysetFirst, 1);
        Prefs::setFloat(keys::Energy, c.energy);
        Prefs::setInt(keys::InfiniteEnergy, c.infinite);
        GameObject* loading = f.panel("Loading");
        GameObject* main = f.panel("Main");
        GameObject* refill = f.panel("Refill");
        auto* m = GameObject::create("Manager")->addComponent<MenuManger>();
        m->Menus = {loading->getComponent<Menu>(), main->getComponent<Menu>()};
        m->EnergyRefillMenu = refill->getComponent<Menu>();
        m->awake(); // the fields arrive after creation when built in code
        f.world.frame();
        EXPECT_EQ(refill->activeSelf(), c.refillFirst) << c.energy << " " << c.infinite;
        EXPECT_EQ(main->activeSelf(), !c.refillFirst);
        EXPECT_FLOAT_EQ(Prefs::getFloat(keys::Energy), c.energyAfter);
        EXPECT_EQ(Prefs::getInt(keys::EnergysetFirst), 1);
        EXPECT_FLOAT_EQ(Prefs::getFloat(keys::FireRate), 1.0f);
        EXPECT_FLOAT_EQ(Prefs::getFloat(keys::AmmoMult), 1.0f);
    }
}

TEST(MenuMangerTest, TooFewPanelsLogsAndShowsNothing) {
    MenusFixture f;
    auto* m = GameObject::create("Manager")->addComponent<MenuManger>();
    f.world.frame();
    EXPECT_TRUE(f.log->contains(
        "[MenuManger] Menus array is not set or has fewer than 2 entries. Check the Inspector."));
    EXPECT_FALSE(m->CurrentMenu);
}

TEST(MenuMangerTest, RemoveAdsNeedsBothPrices) {
    struct Case {
        int coins, money;
        int removed, coinsAfter, moneyAfter;
    };
    // The price is 150 coins and 10000 money, and the first row holds exactly that. The others are
    // one short in one currency and rich in the other: nothing is taken and the notice appears.
    for (Case c : {Case{150, 10000, 1, 0, 0}, Case{149, 50000, 0, 149, 50000},
                   Case{500, 9999, 0, 500, 9999}}) {
        MenusFixture f;
        Prefs::setInt(keys::Coins, c.coins);
        Prefs::setInt(keys::Money, c.money);
        GameObject* notice = GameObject::create("Notice");
        notice->setActive(false);
        auto* m = GameObject::create("Manager")->addComponent<MenuManger>();
        m->RemoveAdsPanel = notice;
        m->Remove_Ads();
        EXPECT_EQ(Prefs::getInt(keys::RemoveAds), c.removed) << c.coins << " " << c.money;
        EXPECT_EQ(Prefs::getInt(keys::Coins), c.coinsAfter);
        EXPECT_EQ(Prefs::getInt(keys::Money), c.moneyAfter);
        EXPECT_EQ(notice->activeSelf(), c.removed == 0);
    }
}

TEST(MenuMangerTest, ClearingSavedDataAlsoCancelsTheReminders) {
    MenusFixture f;
    Prefs::setInt(keys::Coins, 40);
    f.notifications->items.push_back({1, "Korvessa", "Free coins"});
    // No frame is needed: the call itself wipes the store and cancels what is pending.
    GameObject::create("Manager")->addComponent<MenuManger>()->ClearSaveOk();
    EXPECT_FALSE(Prefs::hasKey(keys::Coins));
    EXPECT_TRUE(f.notifications->items.empty()) << "a reminder for wiped progress would double";
}

// Stands in for the remote settings component.
class RemoteAddresses : public Behaviour, public IRemoteAddresses {
    KV_COMPONENT(RemoteAddresses, Behaviour)

public:
    // Null means there is no address at all, while an empty string is passed on as it is; the
    // button has to cope with both. The pointer leads into `address` and holds until that is
    // changed.
    const std::string* moreGamesAddress() const override { return address ? &*address : nullptr; }
    std::optional<std::string> address;
};
KV_REGISTER(RemoteAddresses) {}

TEST(MenuMangerTest, MoreGamesOpensTheRemoteAddressElseTheDeploymentSetting) {
    MenusFixture f;
    std::vector<std::string> opened;
    Application::setUrlHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto* m = GameObject::create("Manager")->addComponent<MenuManger>();
    // The first press finds no settings component, the second finds one without an address, and
    // the third finds an empty address.
    m->MoreApps();
    auto* remote = GameObject::create("Remote")->addComponent<RemoteAddresses>();
    m->MoreApps(); // settings without an address
    remote->address = "";
    m->MoreApps();
    remote->address = "https://korvessa.example/more";
    m->MoreApps();
    // The handler refers to the local `opened`, so it has to go before that variable does.
    Application::setUrlHandler(nullptr);
    const std::string deployed = ServiceSettings::current().moreGames;
    // A fetch without the key leaves the address empty: that is no address, and the button
    // opens the deployed page instead of an empty one the opener would refuse.
    EXPECT_EQ(opened, (std::vector<std::string>{deployed, deployed, deployed,
                                                "https://korvessa.example/more"}));
}

TEST(MenuMangerTest, SoundSwitchLeavesUnknownValuesAlone) {
    MenusFixture f;
    auto* m = GameObject::create("Manager")->addComponent<MenuManger>();
    Prefs::setInt(keys::Vol, 0);
    m->Sound();
    // Vol 1 goes with volume 0, so the stored 1 means muted. The next press brings the volume back
    // to 1.
    EXPECT_EQ(Prefs::getInt(keys::Vol), 1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    m->Sound();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    // 2 is neither state of the switch: the press changes neither the stored value nor the volume.
    Prefs::setInt(keys::Vol, 2);
    m->Sound();
    EXPECT_EQ(Prefs::getInt(keys::Vol), 2);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

// ---------------------------------------------------------------- carousels

struct Carousel {
    // Plain pointers to what makeCarousel built; nothing here owns or deletes them.
    ScrollSnapBase* snap;
    RectTransform* content;
};

// Builds a canvas, a view inside it and a row of pages inside that, then adds the snap component
// T. T comes last so that the scroll rect, its content and the pages are in place when it is
// created.
template <class T> Carousel makeCarousel(float width, int pages) {
    GameObject* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    GameObject* view = GameObject::create("Carousel");
    view->transform().setParent(&canvas->transform());
    auto* rect = view->addComponent<RectTransform>();
    rect->setSizeDelta({width, 300});
    GameObject* pagesObject = GameObject::create("Pages");
    pagesObject->transform().setParent(&view->transform());
    auto* content = pagesObject->addComponent<RectTransform>();
    for (int i = 0; i < pages; ++i) {
        GameObject* page = GameObject::create("Page" + std::to_string(i));
        page->transform().setParent(&pagesObject->transform());
        page->addComponent<RectTransform>();
    }
    auto* scroll = view->addComponent<ScrollRect>();
    scroll->setContent(content);
    // No vertical scrolling, no inertia and no limits: the content then moves only when the test
    // or the snap component moves it.
    scroll->setVertical(false);
    scroll->setInertia(false);
    scroll->setMovementType(MovementType::Unrestricted);
    return {view->addComponent<T>(), content};
}

TEST(ScrollSnapTest, PageLayoutTruncatesTheWidth) {
    MenusFixture f;
    Carousel c = makeCarousel<ScrollSnapRect1>(375.6f, 4);
    f.world.frame();
    // The width is cut to 375 before it is multiplied: 4 * 375 = 1500, where 375.6 would give
    // 1502.4.
    EXPECT_FLOAT_EQ(c.content->sizeDelta().x, 1500.0f);
    std::vector<float> placed, stored;
    for (int i = 0; i < 4; ++i) {
        placed.push_back(c.content->transform()
                             .child(i)
                             ->gameObject()
                             .getComponent<RectTransform>()
                             ->anchoredPosition()
                             .x);
        stored.push_back(c.snap->pagePositions()[static_cast<std::size_t>(i)].x);
    }
    // Pages are centred on the content. Half of 1500 is 750 and half a page is cut to 187, so page
    // 0 sits at -750 + 187 = -563 and the others follow in steps of 375. The content has to move
    // the opposite way to show a page, hence the stored positions with the sign turned.
    EXPECT_EQ(placed, (std::vector<float>{-563, -188, 187, 562}));
    EXPECT_EQ(stored, (std::vector<float>{563, 188, -187, -562}));
    EXPECT_FLOAT_EQ(c.content->anchoredPosition().x, 563.0f) << "page 0 of the stored drone 0";
}

TEST(ScrollSnapTest, FastSwipePagesOnSlowOrLongDragGlidesToTheNearest) {
    struct Case {
        float distance;
        int frames; // 0.02 s each... the world's fixed frame
        int page;
    };
    // A page is 375 wide. Two frames are 0.04 s, a swipe: 120 turns the page, and -120 has no page
    // before 0 to go to. A drag of 400 is longer than a page and glides to the nearest, page 1,
    // only 25 away. Thirty frames are 0.6 s, too slow for a swipe, and after 120 the nearest is
    // still page 0.
    for (Case c : {Case{120, 2, 1}, Case{-120, 2, 0}, Case{400, 2, 1}, Case{120, 30, 0}}) {
        MenusFixture f;
        Carousel car = makeCarousel<ScrollSnapRect1>(375.0f, 4);
        f.world.frame();
        PointerEventData data;
        // The drag begins before the frames run and the content moves, so both the time and the
        // distance fall inside it.
        car.snap->onBeginDrag(data);
        car.snap->onDrag(data);
        for (int i = 0; i < c.frames; ++i)
            f.world.frame();
        Vector2 at = car.content->anchoredPosition();
        car.content->setAnchoredPosition({at.x - c.distance, at.y});
        car.snap->onEndDrag(data);
        // 200 frames of 0.02 s are 4 s, time enough for the glide to end exactly on the page's
        // position.
        for (int i = 0; i < 200; ++i)
            f.world.frame();
        EXPECT_EQ(car.snap->currentPage(), c.page) << c.distance << " in " << c.frames << " frames";
        EXPECT_FLOAT_EQ(car.content->anchoredPosition().x,
                        car.snap->pagePositions()[static_cast<std::size_t>(c.page)].x);
    }
}

TEST(ScrollSnapTest, LevelCarouselOpensOnThePageOfTheSelectedMission) {
    // The table holds the first and last mission of the pages: 0 to 4, 5 to 12, 13 to 20, 21 to
    // 27, 28 to 34, and 35 onwards. Pages thus differ in size, and a plain division would not do.
    // -1 stays -1, and 99 stays on the last page.
    std::map<int, int> table{{-1, -1}, {0, 0},  {4, 0},  {5, 1},  {12, 1}, {13, 2}, {20, 2},
                             {21, 3},  {27, 3}, {28, 4}, {34, 4}, {35, 5}, {99, 5}};
    for (auto [mission, page] : table)
        EXPECT_EQ(ScrollSnapRect::pageOfMission(mission), page) << mission;
}

// ---------------------------------------------------------------- hangar

struct Hangar {
    ModelSelection* selection;
    std::vector<GameObject*> models, locks;
    GameObject *dialog, *store;
};

// Builds the items with their locks, a buy dialog and a store panel, and connects them to one
// selection. Model i and lock i belong together, so the two lists must be filled in the same
// order.
Hangar makeHangar(int items, int price) {
    Hangar h;
    h.dialog = GameObject::create("BuyDialog");
    h.dialog->addComponent<Menu>();
    h.store = GameObject::create("Store");
    h.store->addComponent<Menu>();
    h.store->setActive(false);
    for (int i = 0; i < items; ++i) {
        GameObject* m = GameObject::create("MiniGunModel" + std::to_string(i));
        auto* specs = m->addComponent<DroneSpecs>();
        specs->ModelWorthCash = price;
        // A price of 4000 money makes 40 coins, and one of 100 makes 1.
        specs->ModelWorthCoin = price / 100;
        specs->ModelPrefName = "MiniGunSelected";
        specs->ModelNumber = std::to_string(i);
        h.models.push_back(m);
        h.locks.push_back(GameObject::create("Lock" + std::to_string(i)));
    }
    // The lists are filled after the component exists, so work done at its creation finds no
    // items. The test of a stored index beyond the items calls awake() again for this reason.
    h.selection = GameObject::create("Selection")->addComponent<ModelSelection>();
    h.selection->ModelPrefName = "MiniGunSelected";
    for (int i = 0; i < items; ++i) {
        h.selection->Model.push_back(h.models[static_cast<std::size_t>(i)]);
        h.selection->LockImg.push_back(h.locks[static_cast<std::size_t>(i)]);
    }
    h.selection->ItemLockedMenu = h.dialog->getComponent<Menu>();
    h.selection->StoreMenu = h.store->getComponent<Menu>();
    return h;
}

TEST(ModelSelectionTest, BuyingWithExactlyThePriceOwnsAndEquips) {
    MenusFixture f;
    Hangar h = makeHangar(3, 4000);
    f.world.frame();
    EXPECT_FALSE(h.locks[0]->activeSelf()) << "item 0 is never locked";
    EXPECT_TRUE(h.locks[1]->activeSelf());
    h.selection->NextModel();
    EXPECT_EQ(Prefs::getInt("MiniGunSelected"), 0) << "a locked item is not equipped";
    // One short of the price: the store panel opens and the money stays.
    Prefs::setInt(keys::Money, 3999);
    h.selection->SpendMoney();
    EXPECT_TRUE(h.store->activeSelf());
    EXPECT_EQ(Prefs::getInt(keys::Money), 3999);
    Prefs::setInt(keys::Money, 4000);
    h.selection->SpendMoney();
    EXPECT_EQ(Prefs::getInt(keys::Money), 0);
    // Owning and equipping are stored apart: MiniGunModel1 says the item is owned, MiniGunSelected
    // which one is equipped. A purchase writes both.
    EXPECT_EQ(Prefs::getInt("MiniGunModel1"), 1);
    EXPECT_EQ(Prefs::getInt("MiniGunSelected"), 1);
    EXPECT_FALSE(h.locks[1]->activeSelf());
}

TEST(ModelSelectionTest, NextAtTheLastItemStaysAndAStoredIndexBeyondTheItemsEquipsTheFirst) {
    MenusFixture f;
    // Three items allow 0 to 2, so 7 falls back to item 0, and the stored value is corrected too.
    Prefs::setInt("MiniGunSelected", 7);
    Hangar h = makeHangar(3, 100);
    h.selection->awake();
    f.world.frame();
    EXPECT_EQ(Prefs::getInt("MiniGunSelected"), 0);
    EXPECT_TRUE(f.log->contains(
        "[ModelSelection] MiniGunSelected holds 7, outside the 3 items; item 0 is equipped."));
    // Item 2 is the last; the next step neither wraps to item 0 nor leaves the list. It is shown
    // while still locked.
    h.selection->SelectModel(2);
    h.selection->NextModel();
    EXPECT_EQ(h.selection->CurrentValue, 2);
    EXPECT_TRUE(h.locks[2]->activeSelf());
    EXPECT_TRUE(h.models[2]->activeSelf());
    EXPECT_FALSE(h.models[0]->activeSelf());
}

TEST(ModelSelectionTest, ADragLongerThanAPageTakesTheModelAlongSoTheCardShownIsWhatIsSold) {
    MenusFixture f;
    Hangar h = makeHangar(3, 4000);
    Carousel car = makeCarousel<ScrollSnapRect2>(375.0f, 3);
    // The link that makes the carousel take the hangar's selection along; the expectations on
    // CurrentValue below depend on it.
    car.snap->Model_Selection = h.selection;
    f.world.frame();
    PointerEventData data;
    car.snap->onBeginDrag(data);
    car.snap->onDrag(data);
    f.world.frame();
    Vector2 at = car.content->anchoredPosition();
    // Two widths of 375 within one frame. The selection has to follow the page the carousel lands
    // on, 2, and not simply go one item further.
    car.content->setAnchoredPosition({at.x - 750.0f, at.y}); // two pages in a flick
    car.snap->onEndDrag(data);
    f.world.runFrames(200);
    ASSERT_EQ(car.snap->currentPage(), 2);
    EXPECT_EQ(h.selection->CurrentValue, 2);
    EXPECT_TRUE(h.models[2]->activeSelf());
    EXPECT_FALSE(h.models[0]->activeSelf());

    car.snap->PreviousScreen();
    f.world.runFrames(200);
    EXPECT_EQ(car.snap->currentPage(), 1);
    EXPECT_EQ(h.selection->CurrentValue, 1);
    // Exactly one item's price, so a sale of the wrong item would show up in the keys of its
    // neighbours.
    Prefs::setInt(keys::Money, 4000);
    h.selection->SpendMoney();
    EXPECT_EQ(Prefs::getInt("MiniGunModel1"), 1) << "the item on the card is the one sold";
    EXPECT_FALSE(Prefs::hasKey("MiniGunModel0"));
    EXPECT_FALSE(Prefs::hasKey("MiniGunModel2"));
    EXPECT_EQ(Prefs::getInt("MiniGunSelected"), 1);
}

TEST(SetLoadOutsTest, SlotsByDrone) {
    // Drone 0 has two slots, drones 1 to 4 three and drone 5 four; 1 and 4 are the two ends of the
    // middle range.
    for (auto [drone, slots] : std::map<int, int>{{0, 2}, {1, 3}, {4, 3}, {5, 4}}) {
        MenusFixture f;
        Prefs::setInt(keys::DroneSelected, drone);
        std::vector<GameObject*> all;
        for (int i = 0; i < 4; ++i)
            all.push_back(GameObject::create("Slot" + std::to_string(i)));
        GameObject* o = GameObject::create("Loadout");
        // The slots are fitted when the object is activated, so it stays off until its four fields
        // are set and the drone is stored.
        o->setActive(false);
        auto* l = o->addComponent<SetLoadOuts>();
        l->Loadout1 = all[0];
        l->Loadout2 = all[1];
        l->Loadout3 = all[2];
        l->Loadout4 = all[3];
        o->setActive(true);
        int shown = 0;
        for (GameObject* s : all)
            shown += s->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, slots) << "drone " << drone;
    }
}

TEST(DroneSpecsTest, UpgradeNeedsBothCurrenciesAndOwnership) {
    struct Case {
        bool owned;
        int coins, money;
        bool bought;
    };
    // The upgrade costs 200 coins and 5000 money. One money short opens the store, the exact price
    // buys, and a drone that is not owned gets neither the upgrade nor the store, however rich the
    // player is.
    for (Case c : {Case{true, 200, 4999, false}, Case{true, 200, 5000, true},
                   Case{false, 900, 90000, false}}) {
        MenusFixture f;
        GameObject* store = GameObject::create("Store");
        store->addComponent<Menu>();
        store->setActive(false);
        GameObject* m = GameObject::create("MiniGunModel4");
        m->setActive(false);
        auto* s = m->addComponent<DroneSpecs>();
        s->ModelPrefName = "MiniGunSelected";
        s->ModelNumber = "4";
        s->Worth3 = {200, 5000};
        s->StoreMenu = store->getComponent<Menu>();
        m->setActive(true);
        // Ownership is stored after the model was activated, so the upgrade has to look it up at
        // the moment of the call.
        Prefs::setInt("MiniGunModel4", c.owned ? 1 : 0);
        Prefs::setInt(keys::Coins, c.coins);
        Prefs::setInt(keys::Money, c.money);
        s->Spec3Function();
        // The key joins the pref name, `Upgrade`, the upgrade's number 3 and the model's number 4.
        // The fill amount has a key of its own, and both must agree on whether the upgrade was
        // bought.
        EXPECT_EQ(Prefs::getInt("MiniGunSelectedUpgrade34"), c.bought ? 1 : 0);
        EXPECT_FLOAT_EQ(Prefs::getFloat("MiniGunModel4FillAmount3"), c.bought ? 1.0f : 0.0f);
        EXPECT_EQ(Prefs::getInt(keys::Coins), c.bought ? 0 : c.coins);
        EXPECT_EQ(Prefs::getInt(keys::Money), c.bought ? 0 : c.money);
        EXPECT_EQ(store->activeSelf(), c.owned && !c.bought);
    }
}

TEST(DroneSpecsTest, CreationWritesTheBeginnerFireRateBelowMissionFive) {
    for (auto [mission, rate] : std::map<int, float>{{3, 0.5f}, {7, 1.0f}}) {
        MenusFixture f;
        Prefs::setInt(keys::MissionSelected, mission);
        // No frame runs here: adding the component is enough to write the two values.
        GameObject::create("DroneModel0")->addComponent<DroneSpecs>();
        EXPECT_FLOAT_EQ(Prefs::getFloat(keys::FireRate), rate) << mission;
        // The two values go together: rate 0.5 comes with ammo factor 10, and rate 1 with factor
        // 1.
        EXPECT_FLOAT_EQ(Prefs::getFloat(keys::AmmoMult), rate == 0.5f ? 10.0f : 1.0f);
    }
}

TEST(SelectionUnlockManagerTest, MissilesWithoutASelectorStillWriteTheFlag) {
    MenusFixture f;
    auto* u = GameObject::create("Unlocks")->addComponent<SelectionUnlockManager>();
    // A missing drone selector is logged and does not stop the rest, so the missile flag is still
    // written.
    u->UnlockEverything();
    EXPECT_EQ(Prefs::getInt(keys::MessileLock), 1);
    EXPECT_TRUE(f.log->contains("[SelectionUnlockManager] DroneSelection reference not assigned."));
    EXPECT_TRUE(f.log->contains("[SelectionUnlockManager] All missiles unlocked."));
    EXPECT_TRUE(f.log->contains("[SelectionUnlockManager] Everything unlocked."));
}

// ---------------------------------------------------------------- level selection

struct Levels {
    LevelSelection* selection;
    std::vector<GameObject*> locks, ticks;
    std::vector<Text*> rows;
};

// Builds a level panel that stays inactive, with one button, lock and tick per mission and three
// challenge rows. Tests store the player's progress first and activate the panel afterwards,
// because activation is what reads it.
Levels makeLevels(int missions, int challenges) {
    Levels l;
    GameObject* panel = GameObject::create("LevelPanel");
    panel->setActive(false);
    l.selection = panel->addComponent<LevelSelection>();
    // The missions come from the buttons made below, so the game's own table is kept out.
    l.selection->useMissionTable = false;
    for (int m = 0; m < missions; ++m) {
        ButtonElements e;
        GameObject* b = GameObject::create("Mission" + std::to_string(m));
        b->addComponent<Button>();
        e.myBtn = b;
        l.locks.push_back(GameObject::create("Lock"));
        l.ticks.push_back(GameObject::create("Tick"));
        e.LockTexture = l.locks.back();
        e.Tick = l.ticks.back();
        e.LevelName = "M" + std::to_string(m);
        // Descriptions start at two: `Destroy 2 tanks`, `Destroy 3 tanks` and so on, so the rows
        // can be told apart.
        for (int d = 0; d < challenges; ++d)
            e.TotalChellenges.push_back({"Destroy " + std::to_string(d + 2) + " tanks", 100, 1});
        l.selection->Buttons_Textures.push_back(e);
    }
    for (int d = 0; d < 3; ++d) {
        auto* t = GameObject::create("Row")->addComponent<Text>();
        l.rows.push_back(t);
        // Only the text is given; the entry's other two members stay null.
        l.selection->Total_Chalenges.push_back({t, nullptr, nullptr});
    }
    return l;
}

TEST(LevelSelectionTest, LocksSelectionClampAndCompletedChallenges) {
    MenusFixture f;
    // Forty missions have indexes 0 to 39, so the stored 99 is brought down to 39 when the panel
    // opens.
    Prefs::setInt(keys::MissionSelected, 99);
    Prefs::setInt(keys::completedChallenges(0), 3);
    Levels l = makeLevels(40, 3);
    l.selection->gameObject().setActive(true);
    EXPECT_EQ(Prefs::getInt(keys::MissionSelected), 39);
    EXPECT_FALSE(l.locks[0]->activeSelf());
    EXPECT_TRUE(l.locks[1]->activeSelf()) << "LevelsCleared 0 locks mission 1";

    // All three challenges of mission 0 are done, so its rows and slot texts read `Completed` in
    // place of the descriptions. Selecting also stores the slots and the total, the same keys a
    // mission's challenge tracker reads.
    l.selection->MissionSelected(0);
    EXPECT_TRUE(l.ticks[0]->activeSelf());
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(l.rows[static_cast<std::size_t>(d)]->text(), "Completed");
        EXPECT_EQ(Prefs::getString(keys::challengeSlot(d)), "Completed");
    }
    EXPECT_EQ(Prefs::getInt(keys::totalChallenges(0)), 3);
    EXPECT_EQ(Prefs::getString(keys::LevelName), "M0");
}

TEST(LevelSelectionTest, ProgressBeyondTheListAndMissionsWithoutChallenges) {
    MenusFixture f;
    // Forty cleared missions against a list of five: the locks go by the last index, 4, while the
    // stored number is left as it is.
    Prefs::setInt(keys::LevelsCleared, 40);
    Levels l = makeLevels(5, 0);
    l.selection->gameObject().setActive(true);
    EXPECT_TRUE(f.log->contains(
        "[LevelSelection] LevelsCleared holds 40, outside missions 0 .. 4; locks use mission 4."));
    EXPECT_TRUE(f.log->contains("[LevelSelection] Mission 0 has no challenges (TotalChallenges0 = "
                                "0); its stars show full."));
    EXPECT_EQ(Prefs::getInt(keys::LevelsCleared), 40) << "the stored progress is kept";
    EXPECT_FALSE(l.locks[4]->activeSelf());
    EXPECT_TRUE(l.ticks[4]->activeSelf());
}

TEST(MissionTableTest, TheGamesTableIsWellFormed) {
    std::vector<std::string> problems;
    MissionTable t = MissionTable::load(
        std::filesystem::path(KORVESSA_CONTENT_DIR) / MissionTable::kFile, problems);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_EQ(t.missions().size(), 40u) << "six carousel pages hold missions 0 .. 39";
    for (const MissionEntry& m : t.missions())
        EXPECT_FALSE(m.challenges.empty()) << m.name;
}

TEST(MissionTableTest, ABadEntryEndsTheTableAndIsNamed) {
    std::vector<std::string> problems;
    MissionTable t = MissionTable::parse(
        R"({"missions": [{"name": "A", "objective": "o", "typeText": "EASY", "typeValue": 0.1,
                          "challenges": [{"kind": "Tank", "count": 2, "description": "d",
                                          "money": 100, "coins": 1}]},
                         {"name": "B", "objective": "o", "typeText": "EASY", "typeValue": 0.1,
                          "challenges": [{"kind": "Boat", "count": 2, "description": "d",
                                          "money": 100, "coins": 1}]},
                         {"name": "C", "objective": "o", "typeText": "EASY", "typeValue": 0.1,
                          "challenges": []}]})",
        "missions.json", problems);
    // Only mission A is left. C comes after the bad entry and is dropped with it; skipping B alone
    // would move C to index 1, and missions are found by their index.
    ASSERT_EQ(t.missions().size(), 1u);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "missions.json: /missions/1/challenges/0/kind: unknown kind 'Boat' "
                           "(Human, EnemyRPG, Tank, Heli or Jet)");
    // Emptied before each parse, so a comparison sees the problems of one call alone.
    problems.clear();
    MissionTable::parse(R"({"missions": [{"name": "A", "objective": "o", "typeText": "EASY",
        "typeValue": 0.1, "challenges": [
            {"kind": "Tank", "count": 2, "description": "d", "money": 100, "coins": 1},
            {"kind": "Tank", "count": 4, "description": "d", "money": 100, "coins": 1}]}]})",
                        "missions.json", problems);
    // The path names the second Tank, index 1, and not the first: an entry is checked against the
    // kinds before it.
    EXPECT_EQ(problems, std::vector<std::string>{
                            "missions.json: /missions/0/challenges/1/kind: 'Tank' has a challenge "
                            "already; a mission counts each kind once"});
    problems.clear();
    MissionTable::parse("{", "missions.json", problems);
    EXPECT_EQ(problems, std::vector<std::string>{"missions.json: malformed JSON"});
}

// ---------------------------------------------------------------- energy and reminders

struct Reminders {
    NotificationsScript* script;
    Text* timer;
    GameObject* popup;
};

// Makes the timer text, the hidden popup and the script that drives both. The minutes are set
// after the script was created, so the tests run a frame before they read the display.
Reminders makeReminders(int minutes) {
    GameObject* display = GameObject::create("Timer");
    auto* text = display->addComponent<Text>();
    GameObject* popup = GameObject::create("EnergyPopup");
    popup->setActive(false);
    auto* s = GameObject::create("Reminders")->addComponent<NotificationsScript>();
    s->energyRefillTimer = {display};
    s->energyRefillTimeMinutes = minutes;
    s->energyNotification = popup;
    return {s, text, popup};
}

// Gives a time in the format the countdown stores. A negative number lies ahead: minutesAgo(-60)
// is an hour from now. The clock must be fixed first, or the result would not fit the test's time.
std::string minutesAgo(double minutes) {
    return DateTimeText::format(DeviceClock::localNow().plusSeconds(-minutes * 60.0));
}

TEST(NotificationsScriptTest, EmptyEnergyStartsTheCountdownWithOneReminder) {
    MenusFixture f;
    Prefs::setFloat(keys::Energy, 0.0f);
    Reminders r = makeReminders(30);
    f.world.frame();
    EXPECT_EQ(Prefs::getInt(keys::EnergyTimerSet), 1);
    EXPECT_EQ(r.timer->text(), "30:00");
    // 1800 s less 90.5 s leaves 1709.5 s, which is 28 minutes and 29.5 seconds; the display cuts
    // the half second.
    DeviceClock::advance(90.5);
    f.world.frame();
    EXPECT_EQ(r.timer->text(), "28:29");
    std::vector<std::string> messages;
    for (const auto& n : f.notifications->items)
        messages.push_back(n.message);
    EXPECT_EQ(messages, (std::vector<std::string>{r.script->energyNotMsg, r.script->coinNotMsg}))
        << "first run: the coin reminder too";
    EXPECT_EQ(f.notifications->items[0].title, "Korvessa");
}

TEST(NotificationsScriptTest, CountdownThatEndedWhileClosedRefillsOnTheFirstFrame) {
    MenusFixture f;
    Prefs::setFloat(keys::Energy, 0.0f);
    Prefs::setInt(keys::EnergyTimerSet, 1);
    // The countdown takes 30 minutes and began 31 ago, so it is over before the first frame.
    Prefs::setString(keys::EnergyInitialTime, minutesAgo(31));
    // With a recent coin time stored this is no first run for coins, so no coin reminder is added
    // and the list can end up empty.
    Prefs::setString(keys::CoinInitialTime, minutesAgo(1));
    f.notifications->items.push_back({7, "Korvessa", "Your energy is full again. Time to fly!"});
    Reminders r = makeReminders(30);
    f.world.frame();
    EXPECT_FLOAT_EQ(Prefs::getFloat(keys::Energy), 1.0f);
    EXPECT_EQ(Prefs::getInt(keys::EnergyTimerSet), 0);
    EXPECT_EQ(Prefs::getString(keys::EnergyInitialTime), "");
    EXPECT_TRUE(r.popup->activeSelf());
    EXPECT_FALSE(r.timer->gameObject().activeSelf());
    EXPECT_TRUE(f.notifications->items.empty()) << "the pending reminder is cancelled";
}

TEST(NotificationsScriptTest, LongCountdownsUnreadableTimesAndAClockSetBack) {
    struct Case {
        int minutes;
        std::string stored;
        const char* shown;
    };
    // The first row began 30 minutes ago, and 150 - 30 shows as 120:00, with minutes running past
    // 59. An unreadable time and one in the future both restart the full 30 minutes.
    for (const Case& c : {Case{150, "", "120:00"}, Case{30, "not a date", "30:00"},
                          Case{30, "in the future", "30:00"}}) {
        MenusFixture f;
        Prefs::setFloat(keys::Energy, 0.0f);
        Prefs::setInt(keys::EnergyTimerSet, 1);
        Prefs::setString(keys::CoinInitialTime, minutesAgo(1));
        // The table's texts only choose what is stored: no text means half an hour ago, `not a
        // date` is stored as it stands, and the remaining row becomes a time an hour ahead.
        std::string stored = c.stored.empty()           ? minutesAgo(30)
                             : c.stored == "not a date" ? c.stored
                                                        : minutesAgo(-60);
        Prefs::setString(keys::EnergyInitialTime, stored);
        Reminders r = makeReminders(c.minutes);
        f.world.frame();
        EXPECT_EQ(r.timer->text(), c.shown) << c.stored;
        if (!c.stored.empty()) {
            EXPECT_EQ(Prefs::getString(keys::EnergyInitialTime),
                      DateTimeText::format(DeviceClock::localNow()))
                << "the countdown starts again now, never longer than its full time";
            EXPECT_EQ(f.notifications->items.size(), 1u) << "and its reminder with it";
        }
    }
}

TEST(NotificationsScriptTest, FreeCoinsOncePerPeriod) {
    MenusFixture f;
    // Full energy keeps the energy countdown out of it, so the one reminder counted below is the
    // coins'.
    Prefs::setFloat(keys::Energy, 1.0f);
    Reminders r = makeReminders(30);
    r.script->goldCoinTimeHours = 4.0f;
    f.world.frame();
    EXPECT_EQ(Prefs::getInt(keys::Coins), 0) << "the first run pays nothing yet";
    EXPECT_EQ(f.notifications->items.size(), 1u);
    // The period is 4 * 3600 = 14400 s. One second before its end nothing is paid, and the next
    // second reaches it exactly.
    DeviceClock::advance(4 * 3600 - 1);
    f.world.frame();
    EXPECT_EQ(Prefs::getInt(keys::Coins), 0);
    DeviceClock::advance(1);
    f.world.frame();
    // A second frame at the same time must not pay again: the total stays 5.
    f.world.frame();
    EXPECT_EQ(Prefs::getInt(keys::Coins), 5);
    EXPECT_EQ(f.notifications->items.size(), 1u) << "the old reminder is replaced";
}

TEST(EnergyTest, RefillNeedsTheCoinsAndTheBarRoundsHalvesToEven) {
    MenusFixture f;
    GameObject* store = f.panel("Store");
    GameObject* levels = f.panel("Levels");
    GameObject* refillPanel = f.panel("Refill", true);
    auto* refill = refillPanel->addComponent<EnergyRefillManager>();
    refill->StoreMenu = store->getComponent<Menu>();
    refill->LevelSelectionMenu = levels->getComponent<Menu>();
    // One coin short of the price: the store opens, and neither the coins nor the energy change.
    Prefs::setInt(keys::Coins, 19);
    refill->RefillEnergy(20);
    EXPECT_TRUE(store->activeSelf());
    EXPECT_EQ(Prefs::getInt(keys::Coins), 19);
    EXPECT_FLOAT_EQ(Prefs::getFloat(keys::Energy), 0.0f);
    Prefs::setInt(keys::Coins, 20);
    refill->RefillEnergy(20);
    EXPECT_FLOAT_EQ(Prefs::getFloat(keys::Energy), 1.0f);
    EXPECT_EQ(Prefs::getInt(keys::Coins), 0);
    EXPECT_TRUE(levels->activeSelf());
    // After a refill the panel gives way to level selection, which is why it starts out active
    // here.
    EXPECT_FALSE(refillPanel->activeSelf());
    Prefs::setInt(keys::Coins, 250);
    refill->InfiniteEnergy(250);
    EXPECT_EQ(Prefs::getInt(keys::InfiniteEnergy), 1);
    EXPECT_EQ(Prefs::getInt(keys::Coins), 0);

    GameObject* bar = GameObject::create("Bar");
    bar->addComponent<Image>();
    auto* e = bar->addComponent<SetEnergyBar>();
    e->EnergyText = GameObject::create("Value")->addComponent<Text>();
    f.world.frame();
    // The energy is shown in tenths. 0.25 gives 2.5 and shows 2, while 0.35 gives 3.5 and shows 4:
    // a half goes to the even neighbour. Rounding halves up would show 3 for the first.
    for (auto [energy, text] :
         std::map<float, std::string>{{1.0f, "10/10"}, {0.25f, "2/10"}, {0.35f, "4/10"}}) {
        Prefs::setFloat(keys::Energy, energy);
        e->SetFillAmount();
        EXPECT_EQ(e->EnergyText->text(), text) << energy;
    }
}

} // namespace
} // namespace kv::test
