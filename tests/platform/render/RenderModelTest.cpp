/*
 * Checks the state behind mesh, line and particle renderers and the quality settings, without
 * drawing a picture. Tests that need objects open a World first, and only the particle test
 * advances frames, since its counts depend on time. Refused input is checked both by the state
 * that remains and by the captured log line.
 */
#include "platform/core/CaptureLogSink.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(RendererTest, MaterialIsThisRenderersOwnCopy) {
    World world;
    auto shared = std::make_shared<Material>();
    shared->mainTexture = "Water";
    auto* a = GameObject::create("a")->addComponent<MeshRenderer>();
    auto* b = GameObject::create("b")->addComponent<MeshRenderer>();
    a->mesh = Mesh::primitive(PrimitiveKind::Plane);
    a->setSharedMaterial(shared);
    b->setSharedMaterial(shared);

    // The first call to material() gives this renderer its own copy and later calls return that
    // same one, so the edits reach neither b nor the shared material.
    a->material().setTextureOffset("_MainTex", {0.5f, 0.25f});
    a->material().setFloat("_Glow", 2.0f);
    EXPECT_EQ(a->material().mainTextureOffset, Vector2(0.5f, 0.25f));
    EXPECT_EQ(a->material().mainTexture, "Water");
    EXPECT_EQ(b->sharedMaterial()->mainTextureOffset, Vector2(0, 0));
    EXPECT_FALSE(shared->hasProperty("_Glow"));
    EXPECT_EQ(&a->material(), a->sharedMaterial().get()); // made once
}

TEST(LineRendererTest, PointsOutsideTheCountAreRefused) {
    World world;
    CaptureLogSink::Scope log;
    auto* trail = GameObject::create("Trail")->addComponent<LineRenderer>();
    trail->setPositionCount(2);
    trail->setPosition(1, {0, 0, 5000});
    // A count of 2 allows indices 0 and 1. Index 2 is dropped and logged rather than growing the
    // line, and point 0 keeps its zero start.
    trail->setPosition(2, {1, 1, 1});
    EXPECT_EQ(trail->positions(), (std::vector<Vector3>{{0, 0, 0}, {0, 0, 5000}}));
    EXPECT_TRUE(log->contains("[LineRenderer] Point 2 is outside the 2 points of Trail"));
}

TEST(ParticleSystemTest, EmitsAtItsRateUntilStoppedOrRateZero) {
    World world; // 60 frames per second
    auto* fire = GameObject::create("OnFire")->addComponent<ParticleSystem>();
    fire->emissionRate = 30.0f;
    fire->startLifetime = 10.0f;
    // Sixty frames are one second, which yields 30 particles. The whole test lasts 3.5 seconds, so
    // with a lifetime of 10 none of them dies.
    world.runFrames(60);
    EXPECT_TRUE(fire->isPlaying());
    EXPECT_NEAR(fire->particleCount(), 30, 1);

    fire->emissionRate = 0.0f; // how a trail is ended: no new particles, the old ones live on
    world.runFrames(60);
    EXPECT_TRUE(fire->isPlaying());
    EXPECT_NEAR(fire->particleCount(), 30, 1);

    fire->emissionRate = 30.0f;
    fire->stop();
    world.runFrames(60);
    EXPECT_FALSE(fire->isPlaying());
    EXPECT_TRUE(fire->isAlive());
    // Half a second at 30 per second adds 15 to the 30 still alive.
    fire->play();
    world.runFrames(30);
    EXPECT_NEAR(fire->particleCount(), 45, 1);
}

TEST(QualitySettingsTest, ExpensiveChangesWaitWhenAsked) {
    CaptureLogSink::Scope log;
    // The level is global, so the test sets its own starting point.
    QualitySettings::setQualityLevel(2);
    EXPECT_EQ(QualitySettings::current().antiAliasing, 4);
    // With false, the level and name change at once while the antialiasing waits at 4 for
    // applyExpensiveChanges().
    QualitySettings::setQualityLevel(0, false);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::current().name, "Low");
    EXPECT_EQ(QualitySettings::current().antiAliasing, 4);
    EXPECT_TRUE(QualitySettings::expensiveChangesPending());
    QualitySettings::applyExpensiveChanges();
    EXPECT_EQ(QualitySettings::current().antiAliasing, 0);

    QualitySettings::setQualityLevel(7);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 2);
    EXPECT_TRUE(log->contains("[QualitySettings] Quality level 7 does not exist; using 2"));
}

} // namespace
} // namespace kv
