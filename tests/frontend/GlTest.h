#pragma once

#include "frontend/Window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace kv::test {

// Base of the render tests: one hidden offscreen window per suite. A machine where no GLES
// context can be had skips the suite with the reason instead of failing it.
class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static std::unique_ptr<Window>& window();
};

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

} // namespace kv::test
