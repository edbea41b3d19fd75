#pragma once

#include "SessionLog.h"

#include <filesystem>
#include <memory>
#include <string>

namespace kv {

class GameHost;
class SessionClock;

// Starting a game so that the run can be recorded and replayed: the machine it plays on
// (device, memory, screen, wall clock, reachability) comes from one header, which a
// recording keeps and a replay applies again.
class Session {
public:
    // The fixed machine of every headless run, so runs repeat on any computer.
    static SessionLog::Header headless(std::uint32_t seed, const std::filesystem::path& contentDir,
                                       std::string origin);
    // This machine, for the window (its clock is the real one; the wall clock and
    // reachability at the start are filled in from the session clock).
    static SessionLog::Header window(std::uint32_t seed, const std::filesystem::path& contentDir,
                                     int width, int height, std::string scene,
                                     std::vector<std::string> filters);

    // Applies the header's device and screen to the running game and gives it the clock.
    // `lockstep`: the outside services answer in fixed frames (headless runs and replays).
    static SessionClock& apply(GameHost& host, const SessionLog::Header& header,
                               std::unique_ptr<SessionClock> clock, bool lockstep);
    // Before the first frame, as the window does: the header's scene (else position 0).
    static bool loadFirstScene(GameHost& host, const std::string& scene);

    // The data-folder files a session starts from besides the store (they change what the
    // start-up shows), by file name.
    static std::vector<std::string> dataFiles();
};

} // namespace kv
