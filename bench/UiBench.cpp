#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <benchmark/benchmark.h>

namespace kv {
namespace {

// A canvas of 2,000 widgets: 50 panels of 40 image buttons each, in rows.
struct Widgets {
    explicit Widgets(bool buttons = true) {
        Screen::setSize(1280, 720);
        GameObject* root = GameObject::create("Canvas");
        root->addComponent<Canvas>();
        for (int p = 0; p < 50; ++p) {
            GameObject* panel = make(root, "Panel", {0, 0}, {1280, 720});
            for (int i = 0; i < 40; ++i) {
                float x = -600.0f + static_cast<float>(i % 8) * 150.0f;
                float y = -300.0f + static_cast<float>(i / 8) * 130.0f;
                GameObject* w = make(panel, "Widget", {x, y}, {100, 60});
                w->addComponent<Image>();
                if (buttons)
                    w->addComponent<Button>();
            }
        }
        world.frame();
    }
    GameObject* make(GameObject* parent, const char* name, Vector2 pos, Vector2 size) {
        GameObject* o = GameObject::create(name);
        o->transform().setParent(&parent->transform(), false);
        auto* rt = o->addComponent<RectTransform>();
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return o;
    }
    World world;
};

// A point in a gap between widgets: every one of them is tested.
void BM_HitTestMiss(benchmark::State& state) {
    Widgets w;
    EventSystem& events = *EventSystem::current();
    for (auto _ : state)
        benchmark::DoNotOptimize(events.raycast({5, 5}));
}
BENCHMARK(BM_HitTestMiss);

// A point on a widget of the bottom panel: the walk tests every panel drawn above it first.
void BM_HitTestDeepHit(benchmark::State& state) {
    Widgets w;
    GameObject* panel = w.world.objects()[1]; // first panel: drawn first, so under the rest
    for (GameObject* o : w.world.objects())
        if (o != panel && o->name() == "Panel" && o->transform().parent())
            o->transform().child(0)->gameObject().setActive(false);
    EventSystem& events = *EventSystem::current();
    for (auto _ : state)
        benchmark::DoNotOptimize(events.raycast({40, 60}));
}
BENCHMARK(BM_HitTestDeepHit);

// The whole layout pass, as after a change of the screen size (the event system runs it at the
// start of a frame only after something changed).
void BM_LayoutPass(benchmark::State& state) {
    Widgets w;
    Canvas* canvas = EventSystem::current()->canvases().front();
    for (auto _ : state)
        canvas->updateLayout(true);
}
BENCHMARK(BM_LayoutPass);

// A whole frame of the 2,000 widgets with the mouse over one: as buttons, each works out its
// state and tint; the baseline is the same images without buttons.
void BM_UiFrame(benchmark::State& state) {
    Widgets w(state.range(0) != 0);
    InputSystem::ensure(w.world).setPointerPosition({40, 60});
    for (auto _ : state)
        w.world.frame();
}
BENCHMARK(BM_UiFrame)->ArgName("buttons")->Arg(0)->Arg(1);

} // namespace
} // namespace kv
