#pragma once

#include "frontend/Window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {
class Camera;
}

namespace kv::test {

// An RGBA8 picture, row 0 at the bottom, as the GL reads it back.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    const std::uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)) *
                     4];
    }
};

// Base of the render tests: one hidden offscreen window per suite. A machine where no GLES
// context can be had skips the suite with the reason instead of failing it.
class GlTest : public ::testing::Test {
public:
    // The size of the window, and of the pictures the tests draw.
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Sets the screen to that size and adds a "MainCamera" with a black background.
    static Camera* addMainCamera();
    // One frame of the current world drawn by a fresh renderer, read back.
    static Picture renderFrame();

    static std::unique_ptr<Window>& window();
};

} // namespace kv::test
