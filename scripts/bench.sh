#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them. Never part of the test command.
#   scripts/bench.sh [benchmark filter regex]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build_dir=${BUILD_DIR:-build-bench}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVELTRANO_BUILD_TESTS=OFF -DVELTRANO_BUILD_BENCH=ON
cmake --build "$build_dir" -j "$(nproc)"

filter=${1:-.}
for b in "$build_dir"/bench/bench_* "$build_dir"/bench/*/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_filter="$filter"
done
