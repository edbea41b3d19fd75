#pragma once

namespace kv {

// The master volume and pause of everything the game plays; kept across backend changes.
class AudioListener {
public:
    static float volume();
    // Clamped to 0..1.
    static void setVolume(float volume);
    static bool pause();
    static void setPause(bool paused);
};

} // namespace kv
