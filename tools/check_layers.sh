#!/usr/bin/env bash
# The game code reaches the engine only through platform/*.h: no third-party engine library headers
# outside src/platform/, and no lower layer including a higher one.
set -u
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 2
fail=0
libs='#include *[<"](SDL|GL/|epoxy|btBullet|Bullet|Recast|Detour|DetourNav|sqlite3|curl/|imgui)'
if hits=$(grep -rnE "$libs" src --include='*.h' --include='*.cpp' | grep -v '^src/platform/'); then
  echo "engine libraries included outside src/platform/:"; echo "$hits"; fail=1
fi
# layer -> folders it must not include
declare -A forbidden=(
  [platform]="core model gameplay extras goals ui presentation boot"
  [core]="model gameplay extras goals ui presentation boot"
  [model]="gameplay extras goals ui presentation boot"
)
for layer in "${!forbidden[@]}"; do
  [ -d "src/$layer" ] || continue
  for up in ${forbidden[$layer]}; do
    if hits=$(grep -rnE "#include *\"$up/" "src/$layer"); then
      echo "src/$layer includes the higher layer $up/:"; echo "$hits"; fail=1
    fi
  done
done
# The bot plays as a player: what it knows comes from the screen, never from the economy's model.
bot='src/drive/AutoplayBot.h src/drive/AutoplayBot.cpp src/drive/TownView.h src/drive/TownView.cpp src/drive/ScreenText.h src/drive/ScreenText.cpp'
if hits=$(grep -nE '#include *"model/' $bot); then
  echo "the bot reads the model:"; echo "$hits"; fail=1
fi
[ $fail -eq 0 ] && echo "layers ok"
exit $fail
