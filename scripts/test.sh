#!/usr/bin/env bash
# Everything from a fresh Debian machine to a finished test run: packages, build, every test, then
# the web build's browser tests, then every test again under the address and undefined-behaviour
# sanitizers. TIDY_SKIP_SANITIZE=1 skips that last pass (a quick local run). Both passes build the game as one
# shared library (on a fresh build folder): linking the whole game into each of some ninety test and
# benchmark programs would cost gigabytes of disk and most of a two-core machine's time. Both compile
# in groups (TIDY_UNITY), which costs an edit more but a fresh build much less.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Rendering tests draw offscreen; they need no display. Audio tests use SDL's dummy driver.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# Line tables are debug information enough for a test run's stack traces, and compile faster.
bash scripts/build.sh -DTIDY_SHARED_GAME=ON -DTIDY_UNITY=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"

# The same game built for the browser, and its tests in headless Chromium as a phone.
# TIDY_SKIP_WEB=1 skips them (a quick local run).
if [ "${TIDY_SKIP_WEB:-0}" != "1" ]; then
  bash scripts/web/test.sh
fi

if [ "${TIDY_SKIP_SANITIZE:-0}" != "1" ]; then
  BUILD_DIR=build-sanitize bash scripts/build.sh -DTIDY_SANITIZE=ON -DTIDY_BUILD_BENCH=OFF -DTIDY_SHARED_GAME=ON \
    -DTIDY_UNITY=ON
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
fi
