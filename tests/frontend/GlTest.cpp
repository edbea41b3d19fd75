#include "GlTest.h"

namespace kv::test {

std::unique_ptr<Window>& GlTest::window() {
    static std::unique_ptr<Window> w;
    return w;
}

void GlTest::SetUpTestSuite() {
    Window::Settings s;
    s.width = 320;
    s.height = 240;
    s.offscreen = true;
    s.vsync = false;
    window() = Window::open(s);
}

void GlTest::TearDownTestSuite() {
    window().reset();
}

void GlTest::SetUp() {
    if (!window())
        GTEST_SKIP() << "No OpenGL ES 3.0 context could be created here (see the log above); "
                        "the render tests need one, offscreen is enough";
}

} // namespace kv::test
