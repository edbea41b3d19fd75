#pragma once

#include "platform/core/Subsystem.h"
#include "platform/store/Store.h"

namespace kv {

// Lets the frame loop commit the store's writes once per frame, after the frame's logic.
class StoreFrameCommit : public Subsystem {
public:
    explicit StoreFrameCommit(Store& store) : store_(store) {}
    void endFrame() override { store_.commitFrame(); }

private:
    Store& store_;
};

} // namespace kv
