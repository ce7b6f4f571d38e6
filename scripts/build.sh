#!/usr/bin/env bash
# Configures and builds everything (game, tests, benchmarks) with all cores.
#   BUILD_DIR  where to build (default build/)
#   arguments starting with -D configure the build (first run only); the rest go to the build step
#   (for example --target tidytown).
# The test and benchmark programs link the game as one shared library unless -DTIDY_SHARED_GAME=OFF
# is given: an edit to one file then relinks that library and the (always static) game, not a
# hundred programs.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
# Clones in other folders share ccache's entries: paths under the source folder are made relative.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
configure=()
build=()
for a in "$@"; do
  case "$a" in -D*) configure+=("$a") ;; *) build+=("$a") ;; esac
done
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD_DIR" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIDY_SHARED_GAME=ON "${configure[@]}"
fi
cmake --build "$BUILD_DIR" -j "$(nproc)" "${build[@]}"
