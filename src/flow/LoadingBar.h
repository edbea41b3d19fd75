#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneLoad.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>

namespace kv {

// A loading bar: the Image on its own object fills with the progress of a scene load and
// `_MyText` shows it as a whole percentage. The subclasses say which load they follow; while
// it is empty the bar keeps its start text, or shows the wait an Animation on it fills in. A
// load that starts after such a wait takes over the bar from where the wait left it: the
// animation stops, and the bar does not run back to the load's first frames.
class LoadingBar : public Behaviour {
    KV_COMPONENT(LoadingBar, Behaviour)

public:
    Ref<Text> _MyText;

    void start() override;
    void update() override;

    // "90%" for 0.9: the whole percent below the progress.
    static std::string percentText(float fraction);

protected:
    virtual const std::shared_ptr<SceneLoad>& handle() const = 0;

private:
    std::shared_ptr<SceneLoad> followed_; // the load the bar shows
    float from_ = 0.0f;                   // the bar's fill when that load started
};

} // namespace kv
