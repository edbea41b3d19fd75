/*
 * Follows animation clips from JSON files on disk to an Animation component in a loaded scene. A
 * temporary content folder receives good and bad clips, the library registers the good ones by
 * file name, and a scene then refers to them by that name. The clips must therefore be loaded
 * before the scene.
 */
#include "platform/scene/ContentFolder.h"

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/core/Assets.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

TEST(AnimationLibraryTest, ClipsFromContentReachAnimationsInScenes) {
    ContentFolder content;
    content.write("animations/Kick.json", R"({"shake": {"length": 0.5, "shakes": 4}})");
    content.write("animations/Nod.json",
                  R"({"rotation": [[0, 0, 0, 0], [0.2, 10, 0, 0], [0.4, 0, 0, 0]]})");
    content.write("animations/Bad.json", R"({"shake": {"length": -1}})");
    content.write("animations/Broken.json", "{not json");
    // Opened before the load so that it catches the errors for Bad, which has a negative length,
    // and Broken, which is not JSON.
    CaptureLogSink::Scope log;
    EXPECT_EQ(AnimationLibrary::loadFolder(content.path() / "animations"), 2);
    EXPECT_EQ(log->lines().size(), 2u) << "one error for each bad file";
    EXPECT_NEAR(Assets::find<AnimationClip>("Kick")->length(), 0.5f, 1e-6f);
    EXPECT_EQ(Assets::find<AnimationClip>("Bad"), nullptr);

    content.write("scenes.json", R"({"scenes": [{"position": 0, "name": "S", "file": "S.json"}]})");
    content.write("S.json", R"({"objects": [{"name": "Cam", "components": [
        {"type": "Animation", "fields": {"clips": ["Kick", "Nod"], "playAutomatically": false}}]}]})");
    World world;
    SceneLoader& loader = SceneLoader::install(world, content.path());
    loader.load(0);
    // Completes the requested load at once, so the frame below already runs with the scene's
    // objects.
    loader.finishPending();
    world.frame();
    Animation* anim = nullptr;
    for (GameObject* o : world.objects())
        if (o->name() == "Cam")
            anim = o->getComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->clipCount(), 2);
    EXPECT_TRUE(anim->play("Nod"));
    // The length is the time of the last key.
    EXPECT_NEAR(anim->clipLength("Nod"), 0.4f, 1e-6f);
}

} // namespace
} // namespace kv::test
