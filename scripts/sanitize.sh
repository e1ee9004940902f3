#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in a
# folder of its own and runs the whole test suite there. Fails on a failing
# test and on any sanitizer report, an AddressSanitizer one even from a
# program a test starts and whose exit the test does not look at. Takes far longer than
# scripts/test.sh (nothing comes from the compiler cache of the usual builds,
# and instrumented tests run two to three times slower); run it before
# resolving a change to parsing, numbers, object lifetimes, screens, grids
# or the keyboard.
#   scripts/sanitize.sh
#   BUILD_DIR=out JOBS=3 scripts/sanitize.sh
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${BUILD_DIR:-build-sanitize}
jobs=${JOBS:-$(nproc)}
export TZ=UTC LC_ALL=C QT_QPA_PLATFORM=offscreen

if ! command -v g++ >/dev/null; then
  echo "sanitize.sh: g++ is missing; run scripts/install-deps.sh" >&2
  exit 1
fi

# GCC's -fsanitize=undefined leaves the float-to-integer conversions out.
# Every report stops the program: a report must fail its test, never scroll
# past. -O1 keeps the run bearable; -g1 is enough for file and line in a trace.
sanitize="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all"
cmake -S . -B "$build_dir" -G Ninja \
  -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
  -DCMAKE_BUILD_TYPE=Debug -DVELTRANO_DEBUG_INFO=OFF -DVELTRANO_BUILD_TESTS=ON \
  -DCMAKE_C_FLAGS="-O1 -g1 -fno-omit-frame-pointer $sanitize" \
  -DCMAKE_CXX_FLAGS="-O1 -g1 -fno-omit-frame-pointer $sanitize" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" \
  -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" \
  -DCMAKE_MODULE_LINKER_FLAGS="$sanitize"
cmake --build "$build_dir" -j "$jobs"

# AddressSanitizer writes each report to a file of its own (one per process),
# so that a report in a program a test starts is seen even when the test
# passes and whatever the test does with the program's output. GCC's combined
# runtime does not honour log_path for UndefinedBehaviorSanitizer: its
# reports go to the test's output, which CTest keeps in LastTest.log.
reports="$(cd "$build_dir" && pwd)/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
suppressions="$(pwd)/scripts/sanitize-leaks.supp"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=0:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"

status=0
ctest --test-dir "$build_dir" --output-on-failure --timeout 1800 -j "$jobs" || status=$?

shopt -s nullglob
found=("$reports"/*)
for f in "${found[@]}"; do
  echo "==== $f"
  cat "$f"
done
output="$build_dir/Testing/Temporary/LastTest.log"
in_output=$(grep -cE "runtime error:|ERROR: (Address|Leak|UndefinedBehavior)Sanitizer" "$output" || true)
if [ "$in_output" -gt 0 ]; then
  grep -nE -A8 "runtime error:|ERROR: (Address|Leak|UndefinedBehavior)Sanitizer" "$output"
fi
if [ ${#found[@]} -gt 0 ] || [ "$in_output" -gt 0 ]; then
  echo "sanitize.sh: sanitizer reports: ${#found[@]} in files, $in_output in the tests' output (above)" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "sanitize.sh: tests failed" >&2
  exit "$status"
fi
echo "sanitize.sh: every test passed, sanitizer reports: 0"
