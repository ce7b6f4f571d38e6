#!/usr/bin/env bash
# Kills the game at random moments while the bot plays, again and again on one save, and checks after
# every kill that the save is sound and that no progress went back.
#
#   tools/crash_test.sh [-n KILLS] [-g GAME] [-s SEED] [-m MAX_SECONDS_BEFORE_KILL]
#
# Each round starts `GAME --headless --autoplay` on the save, kills it with SIGKILL after a random
# wall-clock moment (0 to MAX seconds; the first rounds fall inside the first launch's boot), then:
#   - the file passes `pragma integrity_check` (a missing file is fine only before the first write);
#   - the next start opens it without a store error ("PrefsStore::Open" lines), and plays on;
#   - progress never goes back: unlocked worlds, houses and workers stay unlocked, and the hero's,
#     the workers' and the trash cans' levels never drop.
# Prints one line per failure and a summary; exits 1 when anything failed. Needs sqlite3.
set -u
export LC_ALL=C  # join needs the byte order sqlite3 sorts in
kills=200 game="" seed=1 max=2.0
while getopts "n:g:s:m:" opt; do
  case $opt in
    n) kills=$OPTARG ;; g) game=$OPTARG ;; s) seed=$OPTARG ;; m) max=$OPTARG ;;
    *) sed -n '2,14p' "$0"; exit 2 ;;
  esac
done
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${game:-$root/build/tidytown}"
[ -x "$game" ] || { echo "crash_test: no game at $game (build first)"; exit 2; }
command -v sqlite3 >/dev/null || { echo "crash_test: needs the sqlite3 tool"; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/tidy_crash.XXXXXX")"
trap 'rm -rf "$work"' EXIT
save="$work/prefs.sqlite3"
# Runs given --save keep their log and analytics beside it: nothing may reach the data folder.
export XDG_DATA_HOME="$work/data_home"
RANDOM=$seed

# Progress as "key value" lines, sorted; every value there may only grow.
progress() {
  [ -s "$save" ] || return 0
  sqlite3 -separator ' ' "file:$save?mode=ro" "SELECT key, value FROM prefs WHERE
      key LIKE 'K537_Game_WorldInfo_%_isUnlockData' OR key LIKE 'house_%_isUnlock' OR
      key LIKE 'HireCharacterInfo_%_unlock' OR key LIKE 'HireCharacterInfo_%_level' OR
      key = 'ClientCharacterInfo_level' OR key LIKE 'TrashCanHouse_%_level' ORDER BY key;" 2>/dev/null
}

corrupt=0 lost=0 failed_starts=0 rounds=0
before="$work/before" after="$work/after"
: >"$before"
for ((i = 1; i <= kills; i++)); do
  # Early rounds aim at the first launch's first moments, where a new save is being created.
  if ((i <= kills / 10)); then
    rm -f "$save" "$save"-* ; : >"$before"
    delay=$(awk -v r=$RANDOM 'BEGIN { printf "%.3f", r / 32768 * 0.08 }')
  else
    delay=$(awk -v r=$RANDOM -v m="$max" 'BEGIN { printf "%.3f", r / 32768 * m }')
  fi
  "$game" --headless --autoplay --seed "$((seed + i))" --seconds 100000000 --save "$save" \
      >/dev/null 2>"$work/run.err" &
  pid=$!
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  rounds=$i

  if [ -s "$save" ]; then
    # Read-write, as the game opens it: a write cut short is rolled back first, as on a start.
    verdict=$(sqlite3 "$save" "pragma integrity_check;" 2>&1 | head -1)
    if [ "$verdict" != "ok" ]; then
      echo "kill $i after ${delay}s: integrity_check says: $verdict"
      corrupt=$((corrupt + 1))
      cp "$save" "$work/../tidy_crash_corrupt_$i.sqlite3" 2>/dev/null
      rm -f "$save" "$save"-* ; : >"$before"
      continue
    fi
  fi
  if grep -q "PrefsStore::Open" "$work/run.err"; then
    echo "kill $i: the start before it complained: $(grep -m1 PrefsStore::Open "$work/run.err")"
    failed_starts=$((failed_starts + 1))
  fi

  progress >"$after"
  went_back=$(join "$before" "$after" | awk '$3 < $2 { print $1 " " $2 " -> " $3 }')
  missing=$(join -v1 "$before" "$after" | awk '{ print $1 " " $2 " -> (gone)" }')
  if [ -n "$went_back$missing" ]; then
    echo "kill $i after ${delay}s: progress went back:"; echo "$went_back$missing" | sed 's/^/  /'
    lost=$((lost + 1))
  fi
  cp "$after" "$before"
done

# The game starts again on what the last kill left, and a clean run reports no store trouble.
if ! "$game" --headless --autoplay --seed "$seed" --seconds 5 --save "$save" >/dev/null 2>"$work/run.err" ||
   grep -q "PrefsStore::Open" "$work/run.err"; then
  echo "the start after the last kill failed: $(head -3 "$work/run.err")"
  failed_starts=$((failed_starts + 1))
fi
if [ -e "$XDG_DATA_HOME" ] || [ ! -f "$work/tidytown.log" ]; then
  echo "the log went to the data folder instead of beside the save"
  failed_starts=$((failed_starts + 1))
fi
echo "kills: $rounds, corrupt: $corrupt, lost: $lost, failed starts: $failed_starts"
echo "progress at the end: $(progress | awk '/nlock/ && $2 == 1' | wc -l) worlds, houses and workers unlocked," \
     "hero level $(progress | awk '$1 == "ClientCharacterInfo_level" { print $2 }')"
[ $((corrupt + lost + failed_starts)) -eq 0 ]
