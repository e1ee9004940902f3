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
# Measured as scripts/run.sh starts the program.
. scripts/large-pages.sh
status=0
while IFS= read -r b; do
  echo "== $(basename "$b")"
  # A program none of whose benchmarks match the filter says so and goes on.
  out=$("$b" --benchmark_filter="$filter" 2>&1) || {
    case "$out" in
      *"Failed to match any benchmarks"*) echo "(no benchmark matches)"; continue ;;
      *) echo "$out"; status=1; continue ;;
    esac
  }
  echo "$out"
done < <(find "$build_dir/bench" -type f -executable -name 'bench_*' | sort)
exit $status
