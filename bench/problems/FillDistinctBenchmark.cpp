// SPDX-License-Identifier: GPL-3.0-or-later

// The time to fill a board of ten distinct problems, per pattern, with the program's own
// time-reseeded random source. The kinds of only 36 problems need about four passes of ten slot
// steps; the goal is a median below 20 microseconds for the slowest pattern.

#include <benchmark/benchmark.h>

#include "domain/DistinctFill.h"
#include "domain/Patterns.h"
#include "domain/ProblemGenerator.h"

namespace {

void fillTenDistinct(benchmark::State& state) {
    const int patternNo = static_cast<int>(state.range(0));
    domain::ProblemGenerator generator;
    for (auto _ : state) {
        benchmark::DoNotOptimize(domain::fillDistinctProblems(generator, patternNo));
    }
}

void allPatterns(benchmark::internal::Benchmark* benchmark) {
    for (const int patternNo : domain::kPatternNumbers) benchmark->Arg(patternNo);
}

BENCHMARK(fillTenDistinct)
    ->Apply(allPatterns)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
