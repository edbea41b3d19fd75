#pragma once

namespace kv {

// `korvessa --notifier DATA_FOLDER`: the detached process the game starts to deliver its
// scheduled notifications, also after it has quit.
class NotifierMode {
public:
    static bool requested(int argc, char** argv);
    static int run(int argc, char** argv);
};

} // namespace kv
