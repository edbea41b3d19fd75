#pragma once

#include "platform/core/Subsystem.h"
#include "platform/store/Prefs.h"

namespace kv {

// Lets the frame loop commit the writes of the store that Prefs holds once per frame, after
// the frame's logic (a failed commit is retried the next frame).
class StoreFrameCommit : public Subsystem {
public:
    void endFrame() override {
        if (Store* store = Prefs::store())
            store->commitFrame();
    }
};

} // namespace kv
