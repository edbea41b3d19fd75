#pragma once

namespace kv {

// A part of the engine that the frame loop drives at fixed points of the frame
// (see World::frame for the order). Every hook is optional.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Before anything else in the frame: read input, deliver queued callbacks.
    virtual void beginFrame() {}
    // Once per fixed step, after the components' fixed calls; dt is the fixed step (game seconds).
    virtual void fixedStep(float dt) { (void)dt; }
    // After destructions at the end of the frame: commit writes, switch scenes.
    virtual void endFrame() {}
    // After the frame's logic: draw.
    virtual void render() {}
};

} // namespace kv
