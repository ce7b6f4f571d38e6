#include "model/character/BaseCharacterInfo.h"

#include <climits>

#include "core/text/TextFormat.h"

namespace K537_Game {

BaseCharacterInfo::BaseCharacterInfo(std::string levelKey, int minLevel) : levelData(std::move(levelKey), minLevel) {
  // Each kind of character holds the top of the range too, where it knows its last level.
  levelData.HoldToRange(minLevel, INT_MAX);
}

bool BaseCharacterInfo::ConvertRubbish(int& rubbishID) {
  if (collectRubbishList.empty()) {
    rubbishID = 0;
    return false;
  }
  rubbishID = collectRubbishList.front();
  collectRubbishList.pop_front();
  return true;
}

}  // namespace K537_Game
