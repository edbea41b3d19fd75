/*
 * Prints the demo's text to standard output; a negative frame count means 600 frames.
 */
#include "HeadlessDemoMode.h"

#include "HeadlessDemo.h"

#include <cstdio>

namespace kv::demo {

int HeadlessDemoMode::run(const Shared& shared) {
    std::fputs(runHeadlessDemo(shared.frames < 0 ? 600 : shared.frames, shared.seed).c_str(),
               stdout);
    return 0;
}

} // namespace kv::demo
