#!/usr/bin/env bash
# Builds the web page and runs the browser tests against it (headless Chromium, as a phone).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web/build.sh
cd web
# The lock file pins every package; npm ci installs exactly that, from the npm registry only.
npm ci --no-audit --no-fund --loglevel=error
exec node --test --test-concurrency=1 tests/
