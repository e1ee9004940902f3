#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in a folder of its own and runs each for the
# given number of seconds, starting from its seeds in fuzz/seeds/<target>/.
# Fails when a target crashes; the input that crashed it is kept in the
# build folder's crashes/ and named in the output. Make such an input a test
# before fixing the fault.
#   scripts/fuzz.sh            (60 seconds each)
#   scripts/fuzz.sh 600
#   BUILD_DIR=out JOBS=3 scripts/fuzz.sh 60
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build_dir=${BUILD_DIR:-build-fuzz}
jobs=${JOBS:-$(nproc)}
export TZ=UTC LC_ALL=C

clang=${CLANGXX:-clang++}
if ! command -v "$clang" >/dev/null; then
  echo "fuzz.sh: $clang is missing; install clang (Debian: apt-get install clang) or name it in CLANGXX" >&2
  exit 1
fi
clang_c=${CLANG:-${clang%++}}

targets=(fuzz_report_formula fuzz_grid_formula fuzz_ini fuzz_registry fuzz_xml)

cmake -S . -B "$build_dir" -G Ninja \
  -DCMAKE_C_COMPILER="$clang_c" -DCMAKE_CXX_COMPILER="$clang" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANO_BUILD_TESTS=OFF -DVELTRANO_FUZZ=ON
# gold warns once per sanitizer helper symbol that it cannot export; nothing
# is wrong with the programs.
cmake --build "$build_dir" -j "$jobs" --target "${targets[@]}" 2>&1 | { grep -v "Cannot export local symbol" || true; }

build_dir=$(cd "$build_dir" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/veltrano-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The configuration readers take files: theirs live in memory where the
# machine offers it, since each write is synced.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export VELTRANO_FUZZ_TMP=$(mktemp -d /dev/shm/veltrano-fuzz.XXXXXX)
  trap 'rm -rf "$work" "$VELTRANO_FUZZ_TMP"' EXIT
fi
mkdir -p "$build_dir/crashes"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

failed=()
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  # The corpus grows as the fuzzer learns; it starts as a copy of the seeds
  # so that the tree stays as it is.
  corpus="$work/$name"
  mkdir -p "$corpus"
  cp fuzz/seeds/"$name"/* "$corpus"/
  log="$build_dir/$target.log"
  echo "== $target, $seconds s"
  if "$build_dir/fuzz/$target" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -malloc_limit_mb=256 -max_len=4096 -print_final_stats=1 \
      -artifact_prefix="$build_dir/crashes/$name-" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units' "$log" | sed "s/^/   /" || true
  else
    failed+=("$target")
    tail -n 60 "$log"
    echo "   $target failed; log: $log"
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: crashed: ${failed[*]} (inputs in $build_dir/crashes/)" >&2
  exit 1
fi
echo "fuzz.sh: no target crashed"
