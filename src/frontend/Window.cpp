/*
 * Opens an SDL window with an OpenGL ES context and reports any failure as text. open() settles
 * the video driver first, then starts SDL, sets the GL attributes, creates the window and context,
 * and checks the version it really got. A failing step goes through fail(), which logs the reason
 * and keeps it for openError(). The remaining methods query or change the open window, with the
 * windowed size remembered across full screen.
 */
#include "frontend/Window.h"

#include "platform/core/Log.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstdio>
#include <string_view>

namespace kv {

namespace {
std::string& lastError() {
    static std::string error;
    return error;
}

// Returns nullptr so that open() can report and leave in one statement, the null converting to an
// empty unique_ptr.
std::nullptr_t fail(std::string message) {
    Log::error("[Frontend] " + message);
    lastError() = std::move(message);
    return nullptr;
}
} // namespace

const std::string& Window::openError() {
    return lastError();
}

std::unique_ptr<Window> Window::openOffscreen(int width, int height) {
    Settings s;
    s.width = width;
    s.height = height;
    s.offscreen = true;
    s.vsync = false;
    return open(s);
}

std::unique_ptr<Window> Window::open(const Settings& settings) {
    lastError().clear();
    // The default priority lets a driver named in the environment win over this one.
    if (settings.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_DEFAULT);
    // Read back after the hint is set, so it holds the driver that will really be used; null
    // leaves the choice to SDL.
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool onDisplay =
        !driver || std::string_view(driver) == "x11" || std::string_view(driver) == "wayland";
    // No display server to open a window on; SDL_VIDEODRIVER (kmsdrm, offscreen) still
    // picks another driver on purpose.
    if (onDisplay && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
        return fail("No display: DISPLAY and WAYLAND_DISPLAY are both unset");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("Cannot start SDL video: ") + SDL_GetError());
    // A display server that cannot be reached makes SDL fall back to another driver (drawing
    // nowhere, or on the console): not the window asked for. Only an explicit
    // SDL_VIDEODRIVER or --screenshot picks another.
    const char* currentDriver = SDL_GetCurrentVideoDriver();
    const std::string_view current = currentDriver ? currentDriver : "";
    if (!driver && current != "x11" && current != "wayland") {
        // No Window exists yet whose destructor would do this, so the subsystems are stopped by
        // hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        const char* display = SDL_getenv("DISPLAY");
        // With no driver named, the earlier check has proved that one of the two variables is set,
        // so WAYLAND_DISPLAY is not null when DISPLAY is.
        const std::string server =
            display ? std::string("DISPLAY=") + display
                    : std::string("WAYLAND_DISPLAY=") + SDL_getenv("WAYLAND_DISPLAY");
        return fail("No display: the display server (" + server + ") cannot be reached");
    }
    // From here on a failing return destroys w, and its destructor releases whatever was made and
    // stops SDL's subsystems.
    std::unique_ptr<Window> w(new Window());
    // SDL reads these attributes when it creates the window and the context, so they must come
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The scene draws into its own targets; the window's buffer needs no depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->restoredWidth_ = settings.width;
    w->restoredHeight_ = settings.height;
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!w->window_)
        return fail(std::string("Cannot open the window: ") + SDL_GetError());
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_)
        return fail(std::string("No OpenGL ES 3.0 context: ") + SDL_GetError());
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    // "OpenGL ES 3.2" gives major 3 and passes; a desktop string such as "4.6.0" does not match
    // the pattern and is refused.
    if (!version || std::sscanf(version, "OpenGL ES %d", &major) != 1 || major < 3)
        return fail(std::string("The context is not OpenGL ES 3: ") +
                    (version ? version : "(no version)"));
    // True only if the swap interval was accepted and the driver is not the offscreen one;
    // otherwise the caller has to pace the frames.
    w->vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0 && w->videoDriver() != "offscreen";
    if (!settings.vsync)
        SDL_GL_SetSwapInterval(0);
    return w;
}

// Also runs for a half-opened window, hence the checks. The context goes before the window it
// draws to.
Window::~Window() {
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::toggleFullscreen() {
    // Saved before the switch, because afterwards SDL would report the full-screen size.
    if (!isFullscreen())
        SDL_GetWindowSize(window_, &restoredWidth_, &restoredHeight_);
    SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::windowedSize(int& width, int& height) const {
    width = restoredWidth_;
    height = restoredHeight_;
    if (!isFullscreen())
        SDL_GetWindowSize(window_, &width, &height);
}

bool Window::isFullscreen() const {
    // The desktop flag includes the bit of plain full screen, so either kind counts.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

int Window::refreshRate() const {
    SDL_DisplayMode mode{};
    // SDL gives a rate of 0 when the display does not state one.
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

std::string Window::videoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

} // namespace kv
