#pragma once

#include <cstdint>
#include <string>

namespace kv::demo {

// Builds a small world in code, steps it on the simulated clock and describes the
// outcome; the same seed always gives the same text.
std::string runHeadlessDemo(int frames, std::uint32_t seed);

} // namespace kv::demo
