#pragma once

#include "SessionLog.h"
#include "platform/core/Subsystem.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace kv {

class GameHost;
class SessionClock;

// Writes a session as it is played (see SessionLog): the header with the store and data
// files as they are when it starts, then every input event with the frame it takes effect
// in, and what else came from outside. Lines reach the file at least once a second of play,
// so the log of a session that ended in a crash still replays up to shortly before it.
class SessionRecorder : public Subsystem {
public:
    // Starts recording into `file` (replacing it); null with `error` when it cannot be
    // written. Call before the first scene loads. The world owns the recorder.
    static SessionRecorder* start(GameHost& host, SessionClock& clock,
                                  const std::filesystem::path& file, SessionLog::Header header,
                                  std::string& error);
    ~SessionRecorder() override;

    // The window: a new screen size, a focus or minimise change, before the next frame.
    void screen(int width, int height);
    void window(const SessionLog::WindowEvent& event);
    // Ends the log with the final store and the state hash (after the last frame).
    void finish();

    void endFrame() override;

private:
    SessionRecorder(GameHost& host, std::ofstream out);
    void line(const std::string& text);
    std::int64_t nextFrame() const;

    GameHost& host_;
    std::ofstream out_;
    std::vector<std::string> answers_; // this frame's, in the order they ran
    std::size_t loadsSeen_ = 0;
    std::int64_t lastFlush_ = 0;
    int width_ = 0, height_ = 0;
    bool finished_ = false;
};

} // namespace kv
