/*
 * Checks that the mission code reaches its neighbours through their interfaces alone. The doubles
 * implement those interfaces and record what is asked of them; PeeredMission places three of them
 * in a loaded scene before the controller's first frame. The tests then clear, fail, pause or
 * resume the mission and read the records. The last test needs no mission controller and builds a
 * camera rig in a bare world.
 */
#include "MissionFixture.h"

#include "game/ICockpitCameras.h"
#include "game/IMissionAds.h"
#include "game/IPlayerFiring.h"
#include "game/IVisionPanelButton.h"
#include "mission/FlightView.h"
#include "mission/PlayerManager.h"
#include "mission/gamplaymanager.h"
#include "platform/core/TypeBuilder.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Stand-ins for the combat, ads and vision components behind the seams.
class FiringDouble : public Behaviour, public IPlayerFiring {
    KV_COMPONENT(FiringDouble, Behaviour)
public:
    // A count rather than a flag, so that a second release on the same outcome would show.
    int released = 0;
    void ShootUp() override { ++released; }
};
KV_REGISTER(FiringDouble) {}

class AdsDouble : public Behaviour, public IMissionAds {
    KV_COMPONENT(AdsDouble, Behaviour)
public:
    // Names in the order of the calls. Comparing with a list of one entry catches a wrong ad as
    // well as a repeated request.
    std::vector<std::string> asked;
    void ThirdMenuAd() override { asked.push_back("ThirdMenuAd"); }
    void FourthMenuAd() override { asked.push_back("FourthMenuAd"); }
};
KV_REGISTER(AdsDouble) {}

class VisionDouble : public Behaviour, public IVisionPanelButton {
    KV_COMPONENT(VisionDouble, Behaviour)
public:
    Ref<GameObject> button;
    GameObject* openPanelButtonObject() const override { return button.get(); }
};
KV_REGISTER(VisionDouble) {}

class CamerasDouble : public Behaviour, public ICockpitCameras {
    KV_COMPONENT(CamerasDouble, Behaviour)
public:
    std::vector<Ref<GameObject>> cameras;
    std::vector<GameObject*> cockpitCameras() const override {
        std::vector<GameObject*> out;
        // Hands out plain pointers; the Refs in the field stay the holders, and the order of the
        // cameras is kept.
        for (const auto& c : cameras)
            out.push_back(c.get());
        return out;
    }
};
KV_REGISTER(CamerasDouble) {}

// A mission scene with the three peers in place before the controller starts.
struct PeeredMission {
    MissionFixture m{3};
    FiringDouble* player = nullptr;
    AdsDouble* ads = nullptr;
    GameObject* button = nullptr;

    PeeredMission() {
        // Loaded by hand instead of through startMission, which would run the controller's first
        // frame before the peers exist.
        m.loader->load(3);
        m.loader->finishPending();
        player = GameObject::create("Drone")->addComponent<FiringDouble>();
        ads = GameObject::create("Ads")->addComponent<AdsDouble>();
        button = GameObject::create("Open Vision Panel");
        // The button is assigned before the frame below, so it is already known when the
        // controller starts.
        GameObject::create("Vision")->addComponent<VisionDouble>()->button = button;
        m.world.frame();
    }
};

TEST(MissionSeamsTest, ClearingStopsTheDroneAsksForTheClearAdAndHidesTheVisionButton) {
    PeeredMission s;
    // Raises the flag and runs one frame, in which the controller does everything checked below.
    s.m.end(true);
    EXPECT_EQ(s.player->released, 1);
    EXPECT_EQ(s.ads->asked, std::vector<std::string>{"ThirdMenuAd"});
    EXPECT_FALSE(s.button->activeSelf());
}

TEST(MissionSeamsTest, FailureStopsTheDroneWithoutAnAd) {
    PeeredMission s;
    s.m.end(false, true);
    EXPECT_EQ(s.player->released, 1);
    // The ad belongs to clearing alone; stopping the drone and hiding the button are common to
    // both outcomes.
    EXPECT_TRUE(s.ads->asked.empty());
    EXPECT_FALSE(s.button->activeSelf());
}

TEST(MissionSeamsTest, PauseAsksForThePauseAdAndResumeShowsTheButtonAgain) {
    PeeredMission s;
    auto* controller = s.m.world.findObjectsOfType<GameManager>().front();
    controller->gamepause();
    // Asked for within the call itself, before another frame has run.
    EXPECT_EQ(s.ads->asked, std::vector<std::string>{"FourthMenuAd"});
    EXPECT_FALSE(s.button->activeSelf());
    s.m.world.frame();
    // A lower bound, since the pause may release the trigger in more than one of its steps.
    EXPECT_GE(s.player->released, 1) << "the pause steps release the trigger";

    // Resuming goes through another component than pausing did, one created after the pause, and
    // it still brings back the button that the controller hid.
    GameObject::create("Switcher")->addComponent<gamplaymanager>()->Resume(nullptr);
    EXPECT_TRUE(s.button->activeSelf());
}

TEST(MissionSeamsTest, TheRigRegistersItsCockpitCamerasWithTheSwitcher) {
    World world;
    GameObject* cockpit = GameObject::create("Cockpit");
    auto* view = GameObject::create("Switcher")->addComponent<FlightView>();
    GameObject* rig = GameObject::create("Rig");
    auto* firing = rig->addComponent<FiringDouble>();
    auto* indicator = rig->addComponent<CamerasDouble>();
    indicator->cameras.emplace_back(cockpit);
    // Added last, so both peers are already on the same object whether the manager looks for them
    // when added or in its first frame.
    auto* manager = rig->addComponent<PlayerManager>();
    world.frame();
    EXPECT_EQ(manager->PlayerControl.get(), firing);
    EXPECT_EQ(manager->Indicate.get(), indicator);
    // Exactly one entry also shows that the camera is not registered twice; fatal because front()
    // follows.
    ASSERT_EQ(view->Cameras.size(), 1u);
    EXPECT_EQ(view->Cameras.front().get(), cockpit);
}

} // namespace
} // namespace kv::test
