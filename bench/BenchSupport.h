#pragma once

#include <cstdlib>
#include <functional>
#include <vector>

namespace kv::bench {

// KORVESSA_BENCH_QUICK=1 (the once-through run of every benchmark in ctest): benchmarks of
// a fixed length run a short version of themselves, so a broken or crashing pair shows in
// seconds; timings of such a run mean nothing.
inline bool quick() {
    static const bool on = [] {
        const char* v = std::getenv("KORVESSA_BENCH_QUICK");
        return v && *v && *v != '0';
    }();
    return on;
}

// `full` in a real run, `short_` in a quick one.
inline int sized(int full, int short_) {
    return quick() ? short_ : full;
}

// Registrations that read content or use the engine run from main (BenchMain.cpp), once
// every static of the program is there; a static initialiser only hands them in.
inline std::vector<std::function<void()>>& registrations() {
    static std::vector<std::function<void()>> list;
    return list;
}
inline bool registerAtStart(std::function<void()> f) {
    registrations().push_back(std::move(f));
    return true;
}

} // namespace kv::bench
