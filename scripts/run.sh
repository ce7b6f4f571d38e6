#!/usr/bin/env bash
# Everything from a fresh Debian machine to a running game: packages, build, then the game.
# Arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh --target tidytown
exec "${BUILD_DIR:-build}/tidytown" "$@"
