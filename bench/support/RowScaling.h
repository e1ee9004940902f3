// A list a clerk opens, timed over 1,000 rows and over 100,000 by turns: each
// turn lists the small one kSmallRuns times and the large one once, so that
// a neighbour's load falls on both alike. The counters are microseconds a
// row at each size and the large list's against the small one's (1 is
// flat; the goal is 1.3 or less).
//
// The two can also be counted in instructions, which the neighbours' load
// does not move: run under
//   valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no
// with VELTRANO_COUNT_ROWS=1000, then =100000; the turns run instrumented
// and only the named size's lists are counted (divide by the rows listed:
// kSmallRuns x 1,000 and 100,000 a turn).
// Read next: TimedSaves.h.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "bench/support/TimedSaves.h"
#include "common/FreedMemory.h"

namespace veltrano::bench {

inline constexpr long kSmallRows = 1000;
inline constexpr long kLargeRows = 100000;
inline constexpr int kSmallRuns = 100;

// Lists once and gives the rows it listed.
using ListOnce = std::function<long()>;

inline void ListByTurns(benchmark::State& state, const ListOnce& small, const ListOnce& large) {
    KeepFreedMemory();  // as the program's start sets it
    const char* counted = std::getenv("VELTRANO_COUNT_ROWS");
    const bool countSmall = counted && std::string(counted) == std::to_string(kSmallRows);
    const bool countLarge = counted && std::string(counted) == std::to_string(kLargeRows);
    // Also brings both into the system's cache.
    if (const long listed = small(); listed != kSmallRows) {
        state.SkipWithError(("the small list held " + std::to_string(listed) + " rows").c_str());
        return;
    }
    if (const long listed = large(); listed != kLargeRows) {
        state.SkipWithError(("the large list held " + std::to_string(listed) + " rows").c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    double smallSeconds = 0, largeSeconds = 0;
    long smallRows = 0, largeRows = 0;
    if (countSmall || countLarge) InstructionWindowOpens();
    for (auto _ : state) {
        if (countSmall) CountedSaveToggles();
        Clock::time_point t = Clock::now();
        for (int i = 0; i < kSmallRuns; ++i) smallRows += small();
        smallSeconds += std::chrono::duration<double>(Clock::now() - t).count();
        if (countSmall) CountedSaveToggles();
        if (countLarge) CountedSaveToggles();
        t = Clock::now();
        largeRows += large();
        largeSeconds += std::chrono::duration<double>(Clock::now() - t).count();
        if (countLarge) CountedSaveToggles();
    }
    const double smallPerRow = smallSeconds / static_cast<double>(smallRows) * 1e6;
    const double largePerRow = largeSeconds / static_cast<double>(largeRows) * 1e6;
    state.counters["us_per_row_1k"] = smallPerRow;
    state.counters["us_per_row_100k"] = largePerRow;
    state.counters["ratio"] = largePerRow / smallPerRow;
}

}  // namespace veltrano::bench
