#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace kv {

// The game's SDL window with its OpenGL ES 3.0 context, current on the main thread.
// With `offscreen` (or SDL_VIDEODRIVER=offscreen) it needs no display: SDL's offscreen
// driver draws through EGL into a surface nobody sees, which is what screenshots and the
// render tests use.
class Window {
public:
    struct Settings {
        std::string title = "Korvessa";
        int width = 1280;
        int height = 720;
        bool offscreen = false; // a preference: SDL_VIDEODRIVER still wins when set
        bool vsync = true;
        bool fullscreen = false; // on the whole desktop
    };

    // Null, with the reason logged, when SDL or a GLES 3.0 context cannot be had.
    static std::unique_ptr<Window> open(const Settings& settings);
    // A hidden window without vsync, for pictures, tests and benchmarks.
    static std::unique_ptr<Window> openOffscreen(int width, int height);
    // Why the last open() failed, in one sentence.
    static const std::string& openError();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The size GL draws at (pixels; may differ from the window size on high-DPI screens).
    int drawableWidth() const;
    int drawableHeight() const;
    void toggleFullscreen();
    bool isFullscreen() const;
    // The window's size when not full screen (unit: screen points): now, or the size it had
    // before it went full screen (the size asked for when it opened full screen).
    void windowedSize(int& width, int& height) const;
    void swap();
    // Whether swap() waits for the display; without it the caller paces frames itself.
    bool hasVsync() const { return vsync_; }
    // The display's refresh rate (unit: Hz), 60 when it is not known.
    int refreshRate() const;
    // "offscreen", "x11", "wayland", ...
    std::string videoDriver() const;
    SDL_Window* sdlWindow() const { return window_; }

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    int restoredWidth_ = 0, restoredHeight_ = 0;
};

} // namespace kv
