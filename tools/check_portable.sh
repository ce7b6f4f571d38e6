#!/usr/bin/env bash
# The game builds for the desktop (libstdc++) and for the browser (Emscripten's libc++ 13), so its code
# keeps to what both standard libraries have: no std::ranges algorithms or views, no <format>, no
# std::pmr (platform/arena.h serves instead), no threads outside the save's own (which has a browser twin). platform/compat.h holds the few bridges.
set -u
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 2
pattern='std::ranges::|std::views::|#include *<format>|std::format\(|std::jthread|#include *<ranges>|std::pmr::|#include *<memory_resource>'
if hits=$(grep -rnE "$pattern" src app --include='*.h' --include='*.cpp'); then
  echo "code the browser's standard library (libc++ 13) cannot build; use <algorithm>, fmt, or platform/compat.h:"
  echo "$hits"
  exit 1
fi
if hits=$(grep -rlE '#include *<thread>|std::thread' src app --include='*.h' --include='*.cpp' |
          grep -v '^src/platform/prefs/WalCheckpointer'); then
  echo "threads outside the save's log copier (the page has none; give the facility a _web.cpp twin):"
  echo "$hits"
  exit 1
fi
echo "portable ok"
