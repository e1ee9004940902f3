#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in a folder of its own and runs each for the
# given number of seconds, starting from its seeds in fuzz/seeds/<target>/.
# Fails when a target crashes; the input that crashed it is kept in the
# build folder's crashes/ and named in the output. Make such an input a test
# before fixing the fault. A clang that is missing, or that cannot link a
# fuzzer, is installed first with scripts/install-deps.sh --fuzz (root or
# sudo); CLANGXX names another than clang++, and the C compiler is the one
# of its release (CLANGXX=clang++-16 builds C with clang-16; CLANG overrides).
#   scripts/fuzz.sh            (60 seconds each)
#   scripts/fuzz.sh 600
#   CLANGXX=clang++-16 scripts/fuzz.sh 300
#   BUILD_DIR=out JOBS=3 scripts/fuzz.sh 60
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build_dir=${BUILD_DIR:-build-fuzz}
jobs=${JOBS:-$(nproc)}
export TZ=UTC LC_ALL=C

clang=${CLANGXX:-clang++}
# clang++-16 goes with clang-16, /usr/lib/llvm-16/bin/clang++ with the clang
# beside it.
clang_name=${clang##*/}
clang_c=${CLANG:-${clang%"$clang_name"}${clang_name/clang++/clang}}

# Whether the compiler makes a fuzzer with the sanitizers, as the build does:
# Debian's clang packages leave those runtimes to a package of their own.
links_a_fuzzer() {
  command -v "$clang" >/dev/null || return 1
  local probe rc=0
  probe=$(mktemp -d "${TMPDIR:-/tmp}/veltrano-fuzz-probe.XXXXXX")
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe/probe.cpp"
  "$clang" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" >"$probe/log" 2>&1 || rc=$?
  [ "$rc" -eq 0 ] || cat "$probe/log" >&2
  rm -rf "$probe"
  return "$rc"
}
if ! links_a_fuzzer 2>/dev/null; then
  echo "fuzz.sh: $clang or its fuzzer runtime is missing; installing them (scripts/install-deps.sh --fuzz)"
  CLANGXX=$clang scripts/install-deps.sh --fuzz
  if ! links_a_fuzzer; then
    echo "fuzz.sh: $clang cannot link a libFuzzer program (above); name another clang in CLANGXX" >&2
    exit 1
  fi
fi
if ! command -v "$clang_c" >/dev/null; then
  echo "fuzz.sh: the C compiler $clang_c is missing; name it in CLANG" >&2
  exit 1
fi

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
