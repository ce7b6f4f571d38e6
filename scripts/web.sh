#!/usr/bin/env bash
# Everything from a fresh Debian machine to the game in a browser: packages, the web build, and a local
# server at http://127.0.0.1:8080/ (PORT and HOST change it; HOST=0.0.0.0 lets a phone on the same
# network open it at this machine's address).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web/build.sh
exec node web/tools/serve.mjs "${WEB_BUILD_DIR:-build-web}/site" "${PORT:-8080}" "${HOST:-127.0.0.1}"
