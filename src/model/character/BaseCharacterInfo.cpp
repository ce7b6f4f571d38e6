#include "model/character/BaseCharacterInfo.h"

#include <climits>

#include "core/text/TextFormat.h"

namespace K537_Game {

BaseCharacterInfo::BaseCharacterInfo(std::string levelKey, int minLevel) : levelData(std::move(levelKey), minLevel) {
  // Each kind of character holds the top of the range too, where it knows its last level.
  levelData.HoldToRange(minLevel, INT_MAX);
}

bool BaseCharacterInfo::ConvertRubbish(int& rubbishID) {
  if (bagHead >= collectRubbishList.size()) {
    rubbishID = 0;
    return false;
  }
  rubbishID = collectRubbishList[bagHead++];
  if (bagHead == collectRubbishList.size()) {
    collectRubbishList.clear();
    bagHead = 0;
  } else if (bagHead * 2 >= collectRubbishList.size()) {
    // A bag topped up before it was emptied: the handed-out half goes, so the vector stays near the
    // bag's size.
    collectRubbishList.erase(collectRubbishList.begin(), collectRubbishList.begin() + static_cast<std::ptrdiff_t>(bagHead));
    bagHead = 0;
  }
  return true;
}

}  // namespace K537_Game
