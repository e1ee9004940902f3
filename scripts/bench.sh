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
failed=()
while IFS= read -r b; do
  name=$(basename "$b")
  echo "== $name"
  # A program none of whose benchmarks match the filter says so and goes on.
  code=0
  out=$("$b" --benchmark_filter="$filter" 2>&1) || code=$?
  case "$out" in
    *"Failed to match any benchmarks"*) echo "(no benchmark matches)"; continue ;;
  esac
  echo "$out"
  # A benchmark that could not run is skipped with its reason and the
  # program goes on; one that ended the program took the rest with it.
  while IFS= read -r skipped; do
    failed+=("$name: $skipped")
  done < <(printf '%s\n' "$out" | awk '/ERROR OCCURRED/ { print $1 }')
  if [ "$code" -ne 0 ]; then failed+=("$name: the program ended with status $code"); fi
done < <(find "$build_dir/bench" -type f -executable -name 'bench_*' | sort)
if [ ${#failed[@]} -gt 0 ]; then
  echo "== failed"
  printf '%s\n' "${failed[@]}"
  exit 1
fi
