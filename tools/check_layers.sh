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
# The layers of docs/architecture.md, lowest first: a folder includes only its own layer and those
# below it. (gameplay, extras, goals and presentation are one layer and may use each other.)
declare -A rank=([platform]=0 [core]=1 [model]=2 [gameplay]=3 [extras]=3 [goals]=3 [presentation]=3
                 [ui]=4 [boot]=5 [drive]=6)
for layer in "${!rank[@]}"; do
  [ -d "src/$layer" ] || { echo "src/$layer is missing: the layer list is out of date"; fail=1; continue; }
  for up in "${!rank[@]}"; do
    [ "${rank[$up]}" -gt "${rank[$layer]}" ] || continue
    if hits=$(grep -rnE "#include *\"$up/" "src/$layer"); then
      echo "src/$layer includes the higher layer $up/:"; echo "$hits"; fail=1
    fi
  done
done
for dir in src/*/; do
  name=$(basename "$dir")
  [ -n "${rank[$name]+x}" ] || { echo "src/$name is in no layer of the check"; fail=1; }
done
if hits=$(grep -rnE '#include *"(src/)?(app|tests|bench)/' src); then
  echo "the game includes the executable, the tests or the benchmarks:"; echo "$hits"; fail=1
fi
# The model knows no scene: it is handed nodes (IModelScene), it never looks one up.
if hits=$(grep -rnE '(engine::|[^A-Za-z])Scene::Current|engine::Scene\b' src/model); then
  echo "the model reaches the scene:"; echo "$hits"; fail=1
fi
# The bot plays as a player: what it knows comes from the screen, never from the economy's model.
bot='src/drive/AutoplayBot.h src/drive/AutoplayBot.cpp src/drive/TownView.h src/drive/TownView.cpp src/drive/ScreenText.h src/drive/ScreenText.cpp'
if hits=$(grep -nE '#include *"model/' $bot); then
  echo "the bot reads the model:"; echo "$hits"; fail=1
fi
[ $fail -eq 0 ] && echo "layers ok"
exit $fail
