/*
 * Pushes window events into SDL's queue, lets the pump read them, and checks which application
 * callbacks reach a component. The component writes to a list owned by the test.
 */
#include "GlTest.h"

#include "frontend/EventPump.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

#include <SDL2/SDL.h>

#include <string>
#include <vector>

namespace kv::test {
namespace {

using EventPumpTest = GlTest;

TEST_F(EventPumpTest, WindowFocusAndMinimisingReachTheComponentsOncePerChange) {
    struct AppLog : Behaviour {
        std::vector<std::string>* calls = nullptr;
        void onApplicationFocus(bool on) override { calls->push_back(on ? "focus" : "blur"); }
        void onApplicationPause(bool on) override { calls->push_back(on ? "pause" : "resume"); }
    };
    World world;
    std::vector<std::string> calls;
    static_cast<AppLog*>(GameObject::create("Listener")->addComponent(std::make_unique<AppLog>()))
        ->calls = &calls;
    EventPump pump(*window(), world, InputSystem::ensure(world));
    // Drops events already waiting, such as those from opening the window, which could add calls
    // to the list.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Six events give four calls: the second FOCUS_LOST and the second RESTORED change nothing.
    for (Uint8 event :
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
          SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        // Addresses the event to the window that the pump was given.
        e.window.windowID = SDL_GetWindowID(window()->sdlWindow());
        SDL_PushEvent(&e);
    }
    EXPECT_TRUE(pump.poll());
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

} // namespace
} // namespace kv::test
