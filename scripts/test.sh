#!/usr/bin/env bash
# Installs what is missing, checks that no code reads or writes numbers
# through the process locale and that no statement but the posting routine's
# writes an account's balance, builds everything and runs every test.
#   scripts/test.sh            (build folder: build/)
#   BUILD_DIR=out scripts/test.sh
#   scripts/test.sh -R Purchase   (further arguments go to ctest)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/check-locale-calls.sh
scripts/check-balance-writes.py

build_dir=${BUILD_DIR:-build}
# CTest pins these per test too; test discovery runs the programs before that.
export TZ=UTC LC_ALL=C QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

# The optimised build, the one scripts/run.sh builds for users, with the same
# cache values, so that neither script rebuilds what the other built. Without
# debug information: the compiler makes the same code either way, and the
# build is quicker and a fraction of the size.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANO_DEBUG_INFO=OFF \
  -DVELTRANO_BUILD_TESTS=ON
cmake --build "$build_dir" -j "$jobs"
status=0
# A run that finds no test at all fails, rather than passing with nothing
# checked. It runs one test more than there are cores: many cases spend part
# of their time waiting (for a timer, a killed program, the server's answer),
# and with one test per core a seventh of the run on two cores went idle.
ctest --test-dir "$build_dir" --output-on-failure --timeout 600 -j "$((jobs + 1))" --no-tests=error "$@" || status=$?
# The test cluster's stop tells how large the cluster grew during the run;
# every test requires the cluster, so a run without that line did not run
# the suite as it should.
log=$build_dir/Testing/Temporary/LastTest.log
if ! grep -h "^Test cluster:" "$log" 2>/dev/null; then
  echo "test.sh: no \"Test cluster:\" line in $log: the test cluster did not start or stop" >&2
  if [ "$status" -eq 0 ]; then status=1; fi
fi
exit "$status"
