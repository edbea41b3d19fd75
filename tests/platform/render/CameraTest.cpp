#include "platform/render/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/RenderTexture.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

void expectNear(Vector3 a, Vector3 b, float eps, const std::string& what = {}) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        GameObject* rig = GameObject::create("Rig");
        rig->transform().setPosition({120, 80, -40});
        rig->transform().setEulerAngles({0, 35, 0});
        GameObject* go = GameObject::create("Main Camera");
        go->setTag("MainCamera");
        go->transform().setParent(&rig->transform(), false);
        go->transform().setLocalEulerAngles({50, 0, 0}); // looking down at the map
        camera = go->addComponent<Camera>();
        camera->fieldOfView = 50.0f;
        camera->setPixelSize(1920, 1080);
    }

    World world;
    Camera* camera = nullptr;
};

// The aim ray of the launchers goes through the viewport point (0.5, 0.4); what it hits must
// project back onto that point.
TEST_F(CameraTest, AimRayAndProjectionRoundTrip) {
    const Ray aim = camera->viewportPointToRay({0.5f, 0.4f, 0});
    for (float distance : {1.0f, 57.0f, 900.0f}) {
        const Vector3 hit = aim.getPoint(distance);
        const Vector3 v = camera->worldToViewportPoint(hit);
        EXPECT_NEAR(v.x, 0.5f, 1e-4f) << distance;
        EXPECT_NEAR(v.y, 0.4f, 1e-4f) << distance;
        const Vector3 s = camera->worldToScreenPoint(hit);
        EXPECT_NEAR(s.x, 960.0f, 0.2f);
        EXPECT_NEAR(s.y, 432.0f, 0.2f);
        // And the ray through that screen point passes through the point.
        const Ray back = camera->screenPointToRay(s);
        const Vector3 closest = back.getPoint(Vector3::dot(hit - back.origin, back.direction));
        EXPECT_LT(Vector3::distance(closest, hit), 1e-3f * distance) << distance;
    }
    // The aim ray leaves from the near plane, below the centre line.
    expectNear(camera->worldToViewportPoint(aim.origin), {0.5f, 0.4f, camera->nearClipPlane},
               1e-4f);
    EXPECT_LT(Vector3::angle(aim.direction, camera->transform().forward()), 25.0f);
}

TEST_F(CameraTest, ScreenIsMeasuredFromTheBottomLeft) {
    const Transform& t = camera->transform();
    const Vector3 ahead = t.position() + t.forward() * 10.0f;
    expectNear(camera->worldToScreenPoint(ahead), {960, 540, 10}, 1e-2f);
    const Vector3 s = camera->worldToScreenPoint(ahead + t.up() * 1.0f + t.right() * 1.0f);
    EXPECT_GT(s.x, 960.0f);
    EXPECT_GT(s.y, 540.0f);
    EXPECT_LT(camera->worldToScreenPoint(t.position() - t.forward() * 5.0f).z, 0.0f);
    // viewportToWorldPoint takes the distance in front of the camera as z.
    for (Vector3 v : {Vector3{0, 0, 3}, Vector3{1, 1, 30}, Vector3{0.25f, 0.8f, 7}})
        expectNear(camera->worldToViewportPoint(camera->viewportToWorldPoint(v)), v, 1e-3f);
}

TEST_F(CameraTest, MainCurrentAndAllCameras) {
    GameObject* minimap = GameObject::create("Minimap");
    auto* second = minimap->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{camera, second}));

    camera->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr); // the other one is not tagged
    minimap->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), second);
    camera->setEnabled(true);
    EXPECT_EQ(Camera::main(), second); // the first enabled one wins

    EXPECT_EQ(Camera::current(), nullptr);
    RenderTexture src(4, 4), dst(4, 4);
    camera->renderImage(src, dst);
    EXPECT_EQ(Camera::current(), nullptr); // only while drawing

    world.destroy(*minimap);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{camera});
    world.frame();
    EXPECT_EQ(Camera::main(), camera);
}

} // namespace
} // namespace kv
