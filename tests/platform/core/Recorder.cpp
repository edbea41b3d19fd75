/*
 * Registers three operations by name and holds the one journal that all recorders share.
 */
#include "Recorder.h"

namespace kv::test {

KV_REGISTER(Recorder) {
    t.op("Ping", &Recorder::Ping);
    t.op("Add", &Recorder::Add);
    t.op("Scale", &Recorder::Scale);
}

std::vector<std::string>& Recorder::journal() {
    static std::vector<std::string> j;
    return j;
}

} // namespace kv::test
