#include "common/Error.h"

#include <benchmark/benchmark.h>

namespace {

// Readers wrap every failure; the wrap must stay cheap next to a query.
void BM_ChainError(benchmark::State& state) {
    const veltrano::Error inner(3022, "engine", "The changes you requested were not successful.");
    for (auto _ : state) {
        benchmark::DoNotOptimize(veltrano::ChainError("Data Acces:daReadAll . Function: GetMaxId.", inner));
    }
}
BENCHMARK(BM_ChainError);

}  // namespace
