// The benchmark program's start: the registrations that need the whole program (content read,
// engine statics in place), then Google Benchmark as its own main would run it.
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    for (const auto& registration : kv::bench::registrations())
        registration();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
