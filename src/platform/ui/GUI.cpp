#include "platform/ui/GUI.h"

#include "platform/ui/Screen.h"
#include "platform/ui/Sprite.h"

namespace kv {

namespace {
struct State {
    Color tint = Color::white();
    std::vector<GuiDraw> list;
};
State& state() {
    static State s;
    return s;
}

Rect fromBottom(Rect topLeft) {
    return {topLeft.x, static_cast<float>(Screen::height()) - topLeft.y - topLeft.height,
            topLeft.width, topLeft.height};
}
} // namespace

Color GUI::color() {
    return state().tint;
}
void GUI::setColor(Color tint) {
    state().tint = tint;
}

void GUI::drawTexture(Rect topLeftRect, const std::string& texture) {
    state().list.push_back({fromBottom(topLeftRect), texture, {}, state().tint});
}

void GUI::drawTexture(Rect topLeftRect, const Sprite& sprite) {
    state().list.push_back({fromBottom(topLeftRect), sprite.texture, sprite.region, state().tint});
}

void GUI::begin() {
    state().list.clear();
    state().tint = Color::white();
}

const std::vector<GuiDraw>& GUI::drawList() {
    return state().list;
}

} // namespace kv
