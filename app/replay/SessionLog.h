#pragma once

#include "platform/input/InputSystem.h"
#include "platform/store/StoreValue.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kv {

// A recorded session: how the game was started (version, content, seed, clock, screen,
// device, the store and the data files it began with) and, frame by frame, everything that
// came into it from outside: input events, the window's focus and size, the real length of
// each frame and the wall clock (window sessions), the order in which the outside services'
// answers ran and the frames in which background scene loads became active. One JSON value
// per line; the first line is the header object, the last the end line with the state hash.
struct SessionLog {
    static constexpr int kFormat = 1;
    static constexpr double kDefaultFps = 60.0;

    struct Header {
        std::string version;
        std::string content; // ContentHash of the content folder
        std::string origin;  // what played: "window", "autoplay 0-3 seed 1", ...
        std::string command; // the options that play the session again (headless runs)
        std::uint32_t seed = 1;
        double fps = kDefaultFps; // 0: real frame lengths, recorded per frame
        int width = 1280, height = 720;
        std::int64_t startUtc = 0; // wall clock at the start (microseconds since 1970, UTC)
        int utcOffset = 0;         // seconds
        int reachability = 0;      // NetworkReachability
        std::string deviceModel;
        int systemMemory = 0, graphicsMemory = 0; // megabytes
        bool imageEffects = true;
        std::string scene; // the first scene by name; empty: position 0
        std::vector<std::string> filters;
        std::vector<std::pair<std::string, StoreValue>> store;
        std::map<std::string, std::string> files; // data-folder files by name
    };

    struct WindowEvent {
        bool focus = true; // else: minimised (pause)
        bool value = false;
    };
    // What came in before (and during, for the answers) one frame.
    struct Frame {
        std::optional<double> seconds;    // real length of the frame
        std::optional<std::int64_t> wall; // wall clock at its start
        std::optional<int> reachability;
        std::optional<std::pair<int, int>> screen;
        std::vector<WindowEvent> window;
        std::vector<InputSystem::RawEvent> input;
        std::optional<std::vector<std::string>> answers; // posters, in the order they ran
        int loads = 0;                                   // background loads made active
    };

    Header header;
    std::map<std::int64_t, Frame> frames;
    std::vector<std::int64_t> loadFrames; // frame of each background load, in order
    std::int64_t lastFrame = 0;           // the last frame that ran
    std::string endHash;                  // empty when the session did not end cleanly
    std::vector<std::pair<std::string, StoreValue>> finalStore; // the store at the end

    // Null with `error` naming the file and line when it cannot be read.
    static std::optional<SessionLog> read(const std::filesystem::path& file, std::string& error);

    // Lines as written by a recording (each without its newline).
    static std::string headerLine(const Header& header);
    static std::string storeLine(const std::string& key, const StoreValue& value);
    static std::string finalStoreLine(const std::string& key, const StoreValue& value);
    static std::string fileLine(const std::string& name, const std::string& text);
    static std::string inputLine(std::int64_t frame, const InputSystem::RawEvent& event);
    static std::string clockLine(std::int64_t frame, double seconds, std::int64_t wall);
    static std::string reachabilityLine(std::int64_t frame, int reachability);
    static std::string screenLine(std::int64_t frame, int width, int height);
    static std::string windowLine(std::int64_t frame, const WindowEvent& event);
    static std::string answersLine(std::int64_t frame, const std::vector<std::string>& posters);
    static std::string loadLine(std::int64_t frame);
    static std::string endLine(std::int64_t frame, const std::string& stateHash);
};

} // namespace kv
