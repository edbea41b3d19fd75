/*
 * Plays clips on real objects and checks the pose or fill they produce, both during the run and
 * after it ends, is stopped or is restarted. The main rule is that a clip works as an offset from
 * the state the object had when it began and leaves nothing behind. Other tests cover reading
 * clips from JSON, with the errors for malformed ones, and the bool parameters of Animator.
 */
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace kv {
namespace {

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() {
        camera = GameObject::create("Main_Camera");
        // A start pose away from zero, so that returning to the start can be told apart from a
        // reset to the origin.
        camera->transform().setLocalPosition({0, 40, -10});
        camera->transform().setLocalEulerAngles({30, 0, 0});
        anim = camera->addComponent<Animation>();
        anim->addClip(AnimationClip::shake("BulletShakeCam", 0.3f, 4, 0.2f, 1.5f));
        world.frame();
    }
    Vector3 position() const { return camera->transform().localPosition(); }
    // Angle in degrees between the present rotation and the starting one, whatever the axis.
    float turned() const {
        return Quaternion::angle(camera->transform().localRotation(), Quaternion::euler(30, 0, 0));
    }

    // Declared first so that it exists before the constructor creates objects in it.
    World world; // 60 frames per second
    GameObject* camera = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, ShakeMovesTheObjectAndReturnsItToItsStart) {
    ASSERT_TRUE(anim->play("BulletShakeCam"));
    EXPECT_FLOAT_EQ(anim->clipLength("BulletShakeCam"), 0.3f);
    float furthest = 0.0f, mostTurned = 0.0f;
    // 15 frames are 0.25 s, still inside the 0.3 s clip. The extremes are collected over the run
    // because a shake may pass through its start at any single frame.
    for (int i = 0; i < 15; ++i) {
        world.frame();
        furthest = std::max(furthest, Vector3::distance(position(), {0, 40, -10}));
        mostTurned = std::max(mostTurned, turned());
    }
    EXPECT_GT(furthest, 0.02f);
    EXPECT_LE(furthest, 0.2f * 1.5f);
    EXPECT_GT(mostTurned, 0.1f);
    EXPECT_TRUE(anim->isPlaying("BulletShakeCam"));
    world.runFrames(5); // past 0.3 s
    EXPECT_FALSE(anim->isPlaying());
    // Compared exactly: even a small remainder would add up over many shots and move the camera
    // away.
    EXPECT_EQ(position(), Vector3(0, 40, -10));
    EXPECT_LT(turned(), 1e-3f);
}

TEST_F(AnimationTest, StopAndRestartNeverLeaveAnOffset) {
    anim->play("BulletShakeCam");
    world.runFrames(5);
    // Restarts while the camera is displaced. Taking that shaken pose as the new start would leave
    // an offset after stop().
    anim->play("BulletShakeCam"); // a new shot while shaking
    world.runFrames(5);
    anim->stop();
    EXPECT_FALSE(anim->isPlaying("BulletShakeCam"));
    EXPECT_EQ(position(), Vector3(0, 40, -10));
    EXPECT_LT(turned(), 1e-3f);

    // The rig may move the camera between shakes; the next shake starts from there.
    camera->transform().setLocalPosition({5, 40, -10});
    anim->play("BulletShakeCam");
    world.runFrames(30);
    EXPECT_EQ(position(), Vector3(5, 40, -10));
}

TEST_F(AnimationTest, UnknownClipIsReportedAndChangesNothing) {
    CaptureLogSink::Scope log;
    EXPECT_FALSE(anim->play("MessileCamShake"));
    EXPECT_TRUE(log->contains("[Animation] No clip named \"MessileCamShake\" on Main_Camera"));
    EXPECT_EQ(anim->clipLength("MessileCamShake"), 0.0f);
    EXPECT_FALSE(anim->isPlaying());
}

TEST(AnimationClipTest, ReadsKeyframesFromContentAndRefusesBadOnes) {
    std::string error;
    auto clip = AnimationClip::fromJson(
        nlohmann::json::parse(R"({"position": [[0, 0, 0, 0], [0.1, 1, 0, 0], [0.2, 0, 0, 0]]})"),
        "Nudge", "scenes/m1.json", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_FLOAT_EQ(clip->length(), 0.2f);
    // Keys are a time followed by x, y and z, blended linearly: 0.05 is half-way to the key at
    // 0.1, so x is 0.5. Times past the end give the last key.
    EXPECT_FLOAT_EQ(clip->positionAt(0.05f).x, 0.5f);
    EXPECT_EQ(clip->positionAt(1.0f), Vector3(0, 0, 0));

    // Refused in turn: no usable track, a track that is not a list, a key with three numbers
    // instead of four, and times that run backwards.
    for (const char* bad : {R"({"loop": 1})", R"({"position": {}})", R"({"rotation": [[0, 1, 2]]})",
                            R"({"position": [[0.2, 0, 0, 0], [0.1, 0, 0, 0]]})"}) {
        // Cleared so that a message from the previous case cannot satisfy the check below.
        error.clear();
        EXPECT_FALSE(
            AnimationClip::fromJson(nlohmann::json::parse(bad), "Nudge", "scenes/m1.json", error))
            << bad;
        EXPECT_NE(error.find("Nudge in scenes/m1.json"), std::string::npos) << error;
    }
}

// A loading bar filled by its clip: the fill follows the keys in game time, stays full at the
// end, and a panel hidden half-way (the clip stopped) comes back empty.
TEST(AnimationClipTest, AFillTrackDrivesTheImageOnItsObject) {
    World world; // 60 frames per second
    std::string error;
    auto clip = AnimationClip::fromJson(nlohmann::json::parse(R"({"fill": [[0, 0], [5, 1]]})"),
                                        "Fill", "scenes/Menu.json", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_FLOAT_EQ(clip->length(), 5.0f);
    GameObject* bar = GameObject::create("Bar");
    Image* image = bar->addComponent<Image>();
    image->setFillAmount(0.0f);
    Animation* anim = bar->addComponent<Animation>();
    // Assigning the clip is enough here: it starts by itself, without a call to play().
    anim->clip = clip;
    world.runSeconds(2.5);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 0.02f);
    // 5.5 s in total, past the last key, so the fill must hold at 1.
    world.runSeconds(3.0);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);

    // The second run begins with the bar still full from the first, so 1 is the value that hiding
    // it half-way has to restore.
    anim->play();
    world.runSeconds(1.0);
    EXPECT_GT(image->fillAmount(), 0.1f);
    bar->setActive(false);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f) << "back to the fill it had when the clip began";

    EXPECT_FALSE(AnimationClip::fromJson(nlohmann::json::parse(R"({"fill": [[0, 0, 0, 0]]})"),
                                         "Fill", "scenes/Menu.json", error));
    // The message names the track, the index of the wrong key and the expected form, so a content
    // author can find the entry.
    EXPECT_NE(error.find("fill[0] must be [time, amount]"), std::string::npos) << error;
}

TEST(AnimatorTest, BoolParametersDefaultToFalse) {
    World world;
    auto* animator = GameObject::create("Soldier")->addComponent<Animator>();
    // A parameter that was never set reads as false, so callers need not declare it first.
    EXPECT_FALSE(animator->getBool("Fire"));
    animator->setBool("Fire", true);
    EXPECT_TRUE(animator->getBool("Fire"));
    EXPECT_FALSE(animator->getBool("fire")); // names are exact
    animator->setBool("Fire", false);
    EXPECT_FALSE(animator->getBool("Fire"));
}

} // namespace
} // namespace kv
