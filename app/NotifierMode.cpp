/*
 * Recognises --notifier only as the very first argument and passes the data folder after it to
 * NotifierProcess, whose result becomes the exit status.
 */
#include "NotifierMode.h"

#include "platform/services/notifications/NotifierProcess.h"

#include <cstdio>
#include <string_view>

namespace kv {

bool NotifierMode::requested(int argc, char** argv) {
    return argc >= 2 && std::string_view(argv[1]) == "--notifier";
}

int NotifierMode::run(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s --notifier DATA_FOLDER\n", argv[0]);
        return 2;
    }
    return NotifierProcess::run(argv[2]);
}

} // namespace kv
