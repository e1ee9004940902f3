// One timed run of a screen's saves, for the benchmarks whose goals are a
// rate and a steady rate: saves a second over the run, over the first and
// the last thousand, and the last thousand against the first (a save that
// slows as the tables grow shows there); the processor time of the saves
// likewise; and an empty year's saves against a full one's, taken by turns.
// Read next: BenchDatabase.h.
#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench/support/BenchDatabase.h"
#include "common/Date.h"
#include "common/RecordingPrompt.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VELTRANO_HAS_CALLGRIND 1
#endif

namespace veltrano::bench {

// This program's processor time so far (user and system), in seconds. A
// flushed commit waits for the whole disk, so where other programs write,
// wall-clock rates follow their load; the processor time shows whether the
// saves themselves grow dearer as the file grows.
inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The part of it the system spent on this program's behalf (its reads,
// writes and flushes of the file), in seconds.
inline double SystemCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_stime.tv_sec) + static_cast<double>(usage.ru_stime.tv_usec) / 1e6;
}

// On a shared machine one thousand saves' processor time can move by half
// with what the neighbours do, so the first and the last thousand can also
// be counted in instructions, which do not: run the bench under
//   valgrind --tool=callgrind --instr-atstart=no
// and the two windows alone are instrumented, each dumped under its name
// ("first1000", "last1000"); compare their totals with callgrind_annotate.
// Outside valgrind these are a few no-op instructions.
//
// The empty and the full year's saves by turns (CompareEmptyAndFullYear)
// are counted one year at a time: run under
//   valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no
// with VELTRANO_COUNT_YEAR=empty, then =full. The turns run instrumented,
// so that the caches meet the other year's saves in between as in the timed
// run, and only the named year's saves are counted.
inline void InstructionWindowOpens() {
#ifdef VELTRANO_HAS_CALLGRIND
    CALLGRIND_START_INSTRUMENTATION;
#endif
}
inline void InstructionWindowCloses([[maybe_unused]] const char* name) {
#ifdef VELTRANO_HAS_CALLGRIND
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT(name);
#endif
}

// The year whose saves are counted under callgrind (VELTRANO_COUNT_YEAR,
// "empty" or "full"); empty when none is.
inline const std::string& CountedYear() {
    static const std::string year = std::getenv("VELTRANO_COUNT_YEAR") ? std::getenv("VELTRANO_COUNT_YEAR") : "";
    return year;
}
inline void InstructionTurnsBegin() {
#ifdef VELTRANO_HAS_CALLGRIND
    if (!CountedYear().empty()) CALLGRIND_START_INSTRUMENTATION;
#endif
}
// Around each save of the counted year.
inline void CountedSaveToggles() {
#ifdef VELTRANO_HAS_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
}

// The middle one of `values` (the upper of the two middle ones); 0 of none.
inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The standard error of mean(numerators) / mean(denominators) over pairs
// measured together (the delta method over each pair's share of the
// difference): a thousand pairs of saves leave a ratio of means uncertain
// by a hundredth or more, as much as the growth looked for, and this says
// how far one run's ratio can be trusted. 0 for fewer than two pairs.
inline double PairedRatioStandardError(const std::vector<double>& numerators,
                                       const std::vector<double>& denominators) {
    const std::size_t n = std::min(numerators.size(), denominators.size());
    if (n < 2) return 0;
    double sumNumerators = 0, sumDenominators = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sumNumerators += numerators[i];
        sumDenominators += denominators[i];
    }
    if (sumDenominators <= 0) return 0;
    const double ratio = sumNumerators / sumDenominators, meanDenominator = sumDenominators / static_cast<double>(n);
    double squares = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = numerators[i] - ratio * denominators[i];
        squares += d * d;
    }
    const double deviation = std::sqrt(squares / static_cast<double>(n - 1));
    return deviation / (std::sqrt(static_cast<double>(n)) * meanDenominator);
}

// This program's processor time per save over a run, over its first and
// its last thousand saves: Mark(q) before save q (0, 1, ...), Done() after
// the last. The counters are milliseconds a save, and the last thousand's
// speed against the first's (1 is flat, below 1 the saves grow dearer).
// Beside the means, the medians of the two thousands' single saves: a
// neighbour's burst or one save's copy of the log into the file moves a
// mean by a tenth, and the median shows what a typical save costs.
class CpuPerSave {
public:
    explicit CpuPerSave(int count) : count_(count) {}
    void Mark(int q) {
        const double now = ProcessCpuSeconds();
        const double system = SystemCpuSeconds();
        if (q >= 1 && q <= 1000) firstSaves_.push_back(now - previous_);
        if (q > count_ - 1000 && q >= 1) lastSaves_.push_back(now - previous_);
        previous_ = now;
        if (q == 0) {
            start_ = now;
            systemStart_ = system;
            InstructionWindowOpens();
        }
        if (q == 1000) {
            first_ = now - start_;
            systemFirst_ = system - systemStart_;
            InstructionWindowCloses("first1000");
        }
        if (q == count_ - 1000) {
            lastStart_ = now;
            systemLastStart_ = system;
            InstructionWindowOpens();
        }
    }
    void Done() {
        InstructionWindowCloses("last1000");
        const double now = ProcessCpuSeconds();
        lastSaves_.push_back(now - previous_);
        last_ = now - lastStart_;
        total_ = now - start_;
        systemLast_ = SystemCpuSeconds() - systemLastStart_;
    }
    void Report(benchmark::State& state) const {
        state.counters["cpu ms/save"] = count_ > 0 ? total_ * 1000 / count_ : 0;
        if (count_ < 2000) return;
        state.counters["cpu ms/save first1000"] = first_;
        state.counters["cpu ms/save last1000"] = last_;
        state.counters["cpu last1000/first1000"] = last_ > 0 ? first_ / last_ : 0;
        const double firstMedian = Median(firstSaves_) * 1000, lastMedian = Median(lastSaves_) * 1000;
        state.counters["cpu median ms first1000"] = firstMedian;
        state.counters["cpu median ms last1000"] = lastMedian;
        state.counters["cpu median last1000/first1000"] = lastMedian > 0 ? firstMedian / lastMedian : 0;
        // Whether the growth is the program's own work or the system's.
        state.counters["sys ms/save first1000"] = systemFirst_;
        state.counters["sys ms/save last1000"] = systemLast_;
    }

private:
    int count_;
    double previous_ = 0;
    std::vector<double> firstSaves_, lastSaves_;
    double start_ = 0, first_ = 0, lastStart_ = 0, last_ = 0, total_ = 0;
    double systemStart_ = 0, systemFirst_ = 0, systemLastStart_ = 0, systemLast_ = 0;
};

// The day of document q of a year of `count`, dated as a firm's documents
// fall: spread evenly over the 365 days from `first`. A year's documents all
// on one day would hide what grows with the days a party has bills on.
inline Date DayOfYear(const Date& first, int q, int count) {
    return first.AddDays(static_cast<std::int64_t>(q) * 365 / std::max(count, 1));
}

// Whether a save costs more in a full year than in an empty one, with the
// machine's drift taken out: over one run the processor time of a thousand
// saves moves with what the host's other guests do minute by minute, by more
// than the growth looked for. Two companies alike: `full(q)` saves document
// q (0, 1, ...) into one until it holds `count - 1000`, then the two take
// turns, `empty(q)` saving the empty company's first thousand and `full(q)`
// the full one's last thousand, each pair in the other order the next time,
// so that both meet the same machine. Counters: the processor time of a
// save in each ("cpu ms/save empty year", "... full year"), mean and median,
// and the full year's speed against the empty one's ("cpu full/empty",
// "cpu median full/empty"; 1 is flat, below 1 the saves grow dearer) with
// the standard error of the first ("cpu full/empty standard error"), and
// the part of the processor time the system spent ("sys ms/save empty
// year", "... full year"). A save that answers false ends the run as an
// error.
template <typename SaveEmpty, typename SaveFull>
void CompareEmptyAndFullYear(benchmark::State& state, int count, SaveEmpty empty, SaveFull full) {
    constexpr int kTurns = 1000;
    std::vector<double> emptySaves, fullSaves;
    double emptySystem = 0, fullSystem = 0;
    for (auto _ : state) {
        for (int q = 0; q < count - kTurns; ++q) {
            if (!full(q)) {
                state.SkipWithError("a save was refused");
                return;
            }
        }
        auto timed = [&](const char* year, auto& save, int q, std::vector<double>& into, double& system) {
            const bool counted = CountedYear() == year;
            if (counted) CountedSaveToggles();
            const double before = ProcessCpuSeconds(), systemBefore = SystemCpuSeconds();
            const bool saved = save(q);
            if (counted) CountedSaveToggles();
            into.push_back(ProcessCpuSeconds() - before);
            system += SystemCpuSeconds() - systemBefore;
            return saved;
        };
        InstructionTurnsBegin();
        for (int t = 0; t < kTurns; ++t) {
            const bool emptyFirst = t % 2 == 0;
            const int last = count - kTurns + t;
            const bool saved = emptyFirst ? timed("empty", empty, t, emptySaves, emptySystem) &&
                                                timed("full", full, last, fullSaves, fullSystem)
                                          : timed("full", full, last, fullSaves, fullSystem) &&
                                                timed("empty", empty, t, emptySaves, emptySystem);
            if (!saved) {
                state.SkipWithError("a save was refused");
                return;
            }
        }
    }
    auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x;
        return v.empty() ? 0 : sum * 1000 / static_cast<double>(v.size());
    };
    const double emptyMean = mean(emptySaves), fullMean = mean(fullSaves);
    const double emptyMedian = Median(emptySaves) * 1000, fullMedian = Median(fullSaves) * 1000;
    state.counters["cpu ms/save empty year"] = emptyMean;
    state.counters["cpu ms/save full year"] = fullMean;
    state.counters["cpu median ms empty year"] = emptyMedian;
    state.counters["cpu median ms full year"] = fullMedian;
    state.counters["cpu full/empty"] = fullMean > 0 ? emptyMean / fullMean : 0;
    state.counters["cpu full/empty standard error"] = PairedRatioStandardError(emptySaves, fullSaves);
    state.counters["cpu median full/empty"] = fullMedian > 0 ? emptyMedian / fullMedian : 0;
    // Whether the growth is the program's own work or the system's.
    state.counters["sys ms/save empty year"] = emptySystem * 1000 / kTurns;
    state.counters["sys ms/save full year"] = fullSystem * 1000 / kTurns;
}

// CompareEmptyAndFullYear over two company files alike: `make(connection
// string)` gives each its screen's rules over a company filled for `count`
// documents (a pointer to something whose Save(q) saves document q).
template <typename Make>
void CompareEmptyAndFullYearOnFiles(benchmark::State& state, const std::string& stem, int count, Make make) {
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    WithFileDatabase(state, stem, [&](const std::string& emptyFile) {
        WithFileDatabase(state, stem, [&](const std::string& fullFile) {
            const auto empty = make(emptyFile);
            const auto full = make(fullFile);
            CompareEmptyAndFullYear(
                state, count, [&](int q) { return empty->Save(q); }, [&](int q) { return full->Save(q); });
        });
    });
}

// Calls save(q) for q = 1..count inside the benchmark's loop; a save that
// answers false ends the run as an error.
template <typename Save>
void TimeSaves(benchmark::State& state, int count, Save save) {
    using Clock = std::chrono::steady_clock;
    double first = 0;
    double last = 0;
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto mark = start;
        for (int q = 1; q <= count; ++q) {
            if (!save(q)) {
                state.SkipWithError("a save was refused");
                return;
            }
            if (q % 1000 == 0) {
                const auto now = Clock::now();
                const double seconds = std::chrono::duration<double>(now - mark).count();
                if (q == 1000) first = 1000 / seconds;
                if (q == count) last = 1000 / seconds;
                mark = now;
            }
        }
        total = count / std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["saves/s"] = total;
    state.counters["first1000/s"] = first;
    state.counters["last1000/s"] = last;
    state.counters["last/first"] = first > 0 ? last / first : 0;
}

}  // namespace veltrano::bench
