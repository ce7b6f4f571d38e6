#include "model/character/BaseCharacterInfo.h"

#include "core/text/TextFormat.h"

namespace K537_Game {

BaseCharacterInfo::BaseCharacterInfo(std::string levelKey, int minLevel) : levelData(std::move(levelKey), minLevel) {
  if (levelData.Data() < minLevel) {
    ErrLog(TextFormat::Format("saved level {0} of {1} is below {2}; using {2}", levelData.Data(), levelData.SaveKey(),
                              minLevel));
    levelData.SetValue(minLevel);
  }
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
