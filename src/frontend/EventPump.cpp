/*
 * Turns one frame's worth of SDL events into window, world and input changes. poll() empties the
 * queue first, then passes the window's sizes to the bridge and advances the gamepad by the time
 * since the last poll. Focus and minimising go through windowEvent(), which compares each event
 * with the remembered state.
 */
#include "frontend/EventPump.h"

#include "frontend/Window.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace kv {

EventPump::EventPump(Window& window, World& world, InputSystem& input)
    : window_(window), world_(world), input_(input), lastTicks_(SDL_GetTicks64()) {
    // Without controllers (or the subsystem) the keyboard and mouse still work.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

EventPump::~EventPump() {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void EventPump::windowEvent(std::uint8_t event) {
    switch (event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // A repeated event finds the state unchanged and tells nobody.
        if (const bool focused = event == SDL_WINDOWEVENT_FOCUS_GAINED; focused != focused_) {
            focused_ = focused;
            world_.setApplicationFocus(focused);
            if (onFocus)
                onFocus(focused);
        }
        break;
    // Minimised is the desktop's "in the background"; restored from it, the game is back.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
        // SDL also sends RESTORED when a maximised window shrinks back; paused_ is false then, so
        // nothing is reported.
        if (const bool paused = event == SDL_WINDOWEVENT_MINIMIZED; paused != paused_) {
            paused_ = paused;
            world_.setApplicationPause(paused);
            if (onPause)
                onPause(paused);
        }
        break;
    default:
        break;
    }
}

bool EventPump::poll() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A close request does not end the loop, so the events queued behind it are still handled.
        if (e.type == SDL_QUIT)
            open = false;
        else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
            window_.toggleFullscreen();
        else if (e.type == SDL_WINDOWEVENT)
            windowEvent(e.window.event);
        // Both handlers see each event, even one already acted on above.
        bridge_.handle(e, input_);
        gamepad_.handle(e, input_);
    }
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_.sdlWindow(), &ww, &wh);
    bridge_.setSizes(ww, wh, window_.drawableWidth(), window_.drawableHeight());
    const std::uint64_t now = SDL_GetTicks64();
    // A long stall (a dragged window) must not fling the stick's finger across the screen.
    const float seconds = std::min(static_cast<float>(now - lastTicks_) / 1000.0f, 0.1f);
    // Takes the real time, not the capped one: after a 2500 ms stall the stick moves for 0.1 s and
    // the rest is dropped.
    lastTicks_ = now;
    gamepad_.update(input_, window_.drawableWidth(), window_.drawableHeight(), seconds);
    if (Application::keepScreenAwake())
        SDL_DisableScreenSaver();
    return open;
}

} // namespace kv
