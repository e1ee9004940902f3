#!/usr/bin/env bash
# Takes the user manual's pictures from the program's own screens, offscreen,
# into manual/pictures (kept in the repository; the build turns them and
# manual/manual.md into USER MANUAL.PDF). Run it after a change to a screen
# the manual shows, then look at the pictures and commit them.
#   scripts/manual-pictures.sh            (build folder: build/)
#   BUILD_DIR=out scripts/manual-pictures.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANO_DEBUG_INFO=OFF
fi
cmake --build "$build_dir" -j "${JOBS:-$(nproc)}" --target manual_pictures
export TZ=UTC LC_ALL=C LANG=C QT_QPA_PLATFORM=offscreen
VELTRANO_MANUAL_PICTURES=$PWD/manual/pictures "$build_dir/tests/app/main/manual_pictures"
echo "Pictures written to manual/pictures."
