/*
 * Keeps one offscreen window for a whole suite and supplies the camera and the frame capture that
 * the render tests share. The window is opened before a suite's first test and dropped after its
 * last, and in between each test's SetUp looks at it and skips when it is null.
 */
#include "GlTest.h"

#include "frontend/FrameRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Screen.h"

namespace kv::test {

std::unique_ptr<Window>& GlTest::window() {
    static std::unique_ptr<Window> w;
    return w;
}

void GlTest::SetUpTestSuite() {
    window() = Window::openOffscreen(kWidth, kHeight);
}

void GlTest::TearDownTestSuite() {
    window().reset();
}

void GlTest::SetUp() {
    if (!window())
        GTEST_SKIP() << "No OpenGL ES 3.0 context could be created here (see the log above); "
                        "the render tests need one, offscreen is enough";
}

Camera* GlTest::addMainCamera() {
    Screen::setSize(kWidth, kHeight);
    GameObject* eye = GameObject::create("Main Camera");
    eye->setTag("MainCamera");
    auto* camera = eye->addComponent<Camera>();
    camera->backgroundColor = Color::black();
    return camera;
}

Picture GlTest::renderFrame() {
    // Lives for this call only, so the pixels are copied out before it goes.
    FrameRenderer renderer(KORVESSA_CONTENT_DIR, kWidth, kHeight);
    renderer.render();
    return {kWidth, kHeight, renderer.readScreen()};
}

} // namespace kv::test
