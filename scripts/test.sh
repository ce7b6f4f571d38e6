#!/usr/bin/env bash
# Everything from a fresh Debian machine to a finished test run: packages, build, every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
# Rendering tests draw offscreen; they need no display.
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
