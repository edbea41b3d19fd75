#pragma once

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTestDriver.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kv::test {

// A world on a 1280 x 720 screen, helpers that build canvases and rectangles, and the driver.
struct UiWorld {
    UiWorld() { Screen::setSize(1280, 720); }

    GameObject* canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* o = GameObject::create(name);
        o->addComponent<Canvas>()->setSortingOrder(sortingOrder);
        return o;
    }
    // A rectangle anchored at its parent's centre, `pos` being its centre's offset.
    GameObject* box(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
        GameObject* o = GameObject::create(name);
        o->transform().setParent(&parent->transform(), false);
        auto* rt = o->addComponent<RectTransform>();
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return o;
    }
    GameObject* image(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
        GameObject* o = box(parent, name, pos, size);
        o->addComponent<Image>();
        return o;
    }
    // An image with a button that counts its clicks in `clicks[name]`.
    Button* button(GameObject* parent, const std::string& name, Vector2 pos,
                   Vector2 size = {200, 80}) {
        auto* b = image(parent, name, pos, size)->addComponent<Button>();
        b->onClick().addListener([this, name] { ++clicks[name]; });
        return b;
    }

    World world;
    UiTestDriver driver{world};
    InputSystem& input = InputSystem::ensure(world);
    EventSystem& events = EventSystem::ensure(world);
    std::map<std::string, int> clicks;
};

class UiTest : public ::testing::Test, public UiWorld {};

} // namespace kv::test
