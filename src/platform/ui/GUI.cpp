/*
 * Collects pictures and text lines in one shared state, each entry stamped with the tint current
 * at its call. begin() empties the list and queues a standing notice ahead of the rest, drawing
 * calls then append, and drawList() hands out the result. Rectangles are flipped to a bottom-left
 * origin on the way in.
 */
#include "platform/ui/GUI.h"

#include "platform/core/Time.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Sprite.h"

namespace kv {

namespace {
struct State {
    Color tint = Color::white();
    std::vector<GuiDraw> list;
    std::string notice;
    float noticeUntil = 0.0f;
};
State& state() {
    static State s;
    return s;
}

// The new y is the rectangle's lower edge: on a screen 600 high, y 10 with height 40 gives 600 -
// 10 - 40 = 550.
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

void GUI::label(Rect topLeftRect, const std::string& text, float fontSize) {
    state().list.push_back({fromBottom(topLeftRect), {}, {}, state().tint, text, fontSize});
}

// There is one slot, so a new notice replaces the standing one and its time.
void GUI::showNotice(const std::string& text, float seconds) {
    state().notice = text;
    state().noticeUntil = Time::unscaledTime() + seconds;
}

void GUI::begin() {
    State& s = state();
    s.list.clear();
    s.tint = Color::white();
    if (s.notice.empty() || Time::unscaledTime() >= s.noticeUntil)
        return;
    constexpr float kHeight = 40.0f, kFont = 18.0f; // (unit: pixels)
    const Rect band{0, 0, static_cast<float>(Screen::width()), kHeight};
    // Entries copy the tint when queued, so it is set before each draw and put back to white for
    // the drawing code that follows.
    s.tint = {0.0f, 0.0f, 0.0f, 0.75f};
    drawTexture(band, std::string());
    s.tint = {1.0f, 0.85f, 0.3f, 1.0f};
    label(band, s.notice, kFont);
    s.tint = Color::white();
}

const std::vector<GuiDraw>& GUI::drawList() {
    return state().list;
}

} // namespace kv
