#!/usr/bin/env bash
# Start-up to the first shown frame: the game from a fresh save against a bare SDL2 + OpenGL window,
# on the same display, RUNS times each (default 10), interleaved so that all see the same machine.
#   bash bench/startup.sh [BUILD_DIR [OTHER_BUILD_DIR...]]   (under xvfb-run when there is no display)
# Further build folders are timed in the same runs (the game before a change, say); the bare window
# and the probe come from the first. Prints each run, then the medians and their ratio to the window.
# The driver's shader cache (Mesa keeps one per user) is the script's own: "warm" runs find the
# game's programs there (one untimed start of each build fills it first), "cold" ones start from an
# empty cache, as the first start after an install or a driver update does.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- build
RUNS="${RUNS:-10}"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s '-screen 0 1280x1400x24' bash "$0" "$@"
fi
probe="$(realpath "$1")/bench/libfirst_frame_probe.so"
bare="$1/bench/bare_window"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
first_frame() {  # command...: "<libraries loaded> <first frame>", milliseconds from launch
  local launch
  launch=$(date +%s%N)
  TIDY_LAUNCH_NS=$launch LD_PRELOAD="$probe" "$@" 2>&1 >/dev/null |
    sed -n 's/^\(libraries loaded\|first frame\): \([0-9.]*\) ms$/\2/p' | paste -sd' '
}
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
export MESA_SHADER_CACHE_DIR="$work/shader-cache"
for b in "$@"; do
  mkdir -p "$work/warm" && XDG_DATA_HOME="$work/warm" first_frame "$b/tidytown" --save "$work/warm/$b.sqlite3" >/dev/null
done
declare -A frames loads cold
for i in $(seq "$RUNS"); do
  read -r l f < <(first_frame "$bare")
  line="run $i: bare window $f ms (libraries $l)"
  frames[bare]+="$f " loads[bare]+="$l "
  k=0
  for b in "$@"; do
    d="$work/$i-$((k += 1))" && mkdir -p "$d"  # a fresh save and an empty cache for each start
    read -r l f < <(XDG_DATA_HOME="$d" first_frame "$b/tidytown" --save "$d/prefs.sqlite3")
    read -r _ c < <(XDG_DATA_HOME="$d" MESA_SHADER_CACHE_DIR="$d/empty-cache" first_frame "$b/tidytown" --save "$d/cold.sqlite3")
    line+=", $b $f ms (libraries $l, cold cache $c ms)"
    frames[$b]+="$f " loads[$b]+="$l " cold[$b]+="$c "
  done
  echo "$line"
done
bm=$(median ${frames[bare]})
echo "median first frame: bare window $bm ms (libraries $(median ${loads[bare]}))"
for b in "$@"; do
  gm=$(median ${frames[$b]})
  echo "median first frame: $b $gm ms warm (libraries $(median ${loads[$b]})), $(awk -v g="$gm" -v w="$bm" 'BEGIN {printf "%.2f", g/w}') x the bare window; $(median ${cold[$b]}) ms with a cold shader cache"
done
