#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
#   --web   also what the web build and its browser tests need (Emscripten, Chromium, Node.js, and what
#           turns Debian's source packages into the page's libraries)
# Idempotent: packages already present are skipped, so a second run costs nothing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ccache
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libegl-dev libgl1-mesa-dri
  libglm-dev nlohmann-json3-dev libfmt-dev libcli11-dev
  libsqlite3-dev sqlite3 libcurl4-openssl-dev
  libbullet-dev librecast-dev libstb-dev libtweeny-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core fonts-droid-fallback fonttools
)
if [ "${1:-}" = "--web" ]; then
  PACKAGES+=(emscripten chromium tcl dpkg-dev)
  # Node.js comes from Debian unless the machine already has one (npm with it).
  command -v node >/dev/null 2>&1 || PACKAGES+=(nodejs)
  command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#PACKAGES[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  SUDO="sudo"
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
