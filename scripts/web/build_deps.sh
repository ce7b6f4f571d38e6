#!/usr/bin/env bash
# Builds the web build's libraries (SDL2, SDL2_mixer, Bullet, Recast/Detour, SQLite, stb) with Emscripten
# into $TIDY_WEB_CACHE/prefix, from the Debian source packages fetch_sources.sh unpacked. The prefix is
# kept between runs and clones: it is rebuilt only when a source version, the compiler or this recipe
# changes (its stamp says which), so a clean clone's web build compiles only the game.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
CACHE="${TIDY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tidytown-web}"
SRC="$CACHE/src"
PREFIX="$CACHE/prefix"
WORK="$CACHE/work"
JOBS="${JOBS:-$(nproc)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

bash "$HERE/fetch_sources.sh"

stamp="$( (emcc --version | head -n1; cat "$SRC"/*/.fetched-* 2>/dev/null; ls "$SRC"/*/.fetched-*;
           cat "$HERE/build_deps.sh" "$HERE/deps/CMakeLists.txt" /usr/include/stb/*.h) | sha256sum | cut -c1-16)"
if [ -f "$PREFIX/.stamp" ] && [ "$(cat "$PREFIX/.stamp")" = "$stamp" ]; then
  echo "build_deps: libraries up to date in $PREFIX"
  exit 0
fi
echo "build_deps: building the web libraries into $PREFIX"
rm -rf "$PREFIX" "$WORK"
mkdir -p "$PREFIX/include" "$WORK"

# Header-only libraries come from the desktop's own Debian packages: the same versions on both targets.
cp -r /usr/include/nlohmann /usr/include/glm /usr/include/CLI /usr/include/fmt "$PREFIX/include/"
mkdir -p "$PREFIX/include/stb" && cp /usr/include/stb/*.h "$PREFIX/include/stb/"

common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX"
        -DCMAKE_FIND_ROOT_PATH="$PREFIX" -G Ninja)

emcmake cmake -S "$SRC/libsdl2/tree" -B "$WORK/sdl2" "${common[@]}" \
  -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF >"$WORK/sdl2.log" 2>&1 ||
  { tail -n 30 "$WORK/sdl2.log"; exit 1; }
cmake --build "$WORK/sdl2" -j "$JOBS" >>"$WORK/sdl2.log" 2>&1 && cmake --install "$WORK/sdl2" >>"$WORK/sdl2.log" 2>&1 ||
  { tail -n 30 "$WORK/sdl2.log"; exit 1; }

# WAV is all the game's sounds are; every other codec stays out of the download.
emcmake cmake -S "$SRC/libsdl2-mixer/tree" -B "$WORK/mixer" "${common[@]}" -DBUILD_SHARED_LIBS=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" >"$WORK/mixer.log" 2>&1 || { tail -n 30 "$WORK/mixer.log"; exit 1; }
cmake --build "$WORK/mixer" -j "$JOBS" >>"$WORK/mixer.log" 2>&1 && cmake --install "$WORK/mixer" >>"$WORK/mixer.log" 2>&1 ||
  { tail -n 30 "$WORK/mixer.log"; exit 1; }

# SQLite's one-file amalgamation is generated from its source tree (needs tclsh).
( cd "$WORK" && mkdir -p sqlite && cd sqlite && "$SRC/sqlite3/tree/configure" --quiet >/dev/null &&
  make -s sqlite3.c >/dev/null ) || { echo "build_deps: making sqlite3.c failed (is tcl installed?)" >&2; exit 1; }

emcmake cmake -S "$HERE/deps" -B "$WORK/rest" "${common[@]}" -DSRC="$SRC" \
  -DSQLITE_AMALGAMATION="$WORK/sqlite" -DSTB_INCLUDE="$PREFIX/include/stb" >"$WORK/rest.log" 2>&1 ||
  { tail -n 30 "$WORK/rest.log"; exit 1; }
cmake --build "$WORK/rest" -j "$JOBS" >>"$WORK/rest.log" 2>&1 && cmake --install "$WORK/rest" >>"$WORK/rest.log" 2>&1 ||
  { tail -n 30 "$WORK/rest.log"; exit 1; }

rm -rf "$WORK"
echo "$stamp" > "$PREFIX/.stamp"
echo "build_deps: done"
