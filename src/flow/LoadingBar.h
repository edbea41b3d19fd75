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
// it is empty the bar keeps its start text.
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
};

} // namespace kv
