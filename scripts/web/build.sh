#!/usr/bin/env bash
# Builds the web page into build-web/site: packages, the libraries (cached, see build_deps.sh), the
# game with Emscripten, and a gzip copy of each big file for servers that send them.
#   WEB_BUILD_DIR  where to build (default build-web/)
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/setup.sh --web
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
bash scripts/web/build_deps.sh
BUILD_DIR="${WEB_BUILD_DIR:-build-web}"
PREFIX="${TIDY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tidytown-web}/prefix"
# Clones in other folders share ccache's entries (as scripts/build.sh does for the desktop).
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  # Compiled in groups (as the test command's desktop passes are): a fresh build parses the heavy
  # headers once a group.
  emcmake cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTIDY_BUILD_TESTS=OFF \
    -DTIDY_BUILD_BENCH=OFF -DTIDY_UNITY="${TIDY_WEB_UNITY:-ON}" -DTIDY_WEB_PREFIX="$PREFIX" >/dev/null
fi
cmake --build "$BUILD_DIR" -j "$(nproc)"
for f in tidytown.wasm tidytown.data tidytown.js; do
  gzip -9 -k -f -n "$BUILD_DIR/site/$f"
done
( cd "$BUILD_DIR/site" && ls -l tidytown.wasm tidytown.data tidytown.js tidytown.*.gz | awk '{print "web build: " $9 " " $5 " bytes"}' )
