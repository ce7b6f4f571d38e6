#pragma once
// A character that carries rubbish: a level, and the bag of rubbish kinds in pick-up order. The bag is
// kept in memory only, so it is empty after a restart.
#include <string>
#include <vector>

#include "core/LogClass.h"
#include "core/save/SaveIntData.h"
#include "model/world/IDataInter.h"

namespace K537_Game {

class BaseCharacterInfo : public LogClass, public IDataInter {
  TIDY_TYPE_NAME("K537_Game.BaseCharacterInfo")

 public:
  int Level() const { return levelData.Data(); }
  virtual float MoveSpeed() const = 0;
  virtual int BagCapacity() const = 0;

  int BagRubbishCount() const { return static_cast<int>(collectRubbishList.size() - bagHead); }
  bool BagCapacityIsMax() const { return BagRubbishCount() >= BagCapacity(); }
  virtual void GetRubbish(int rubbishID) { collectRubbishList.push_back(rubbishID); }
  // Hands out the oldest piece; false (and 0) with an empty bag.
  bool ConvertRubbish(int& rubbishID);

 protected:
  // A saved level below `minLevel` (a damaged save) is logged and raised to it.
  BaseCharacterInfo(std::string levelKey, int minLevel);
  virtual float InitSpeed() const { return 2; }

  SaveIntData levelData;
  // Pick-up order from bagHead on. A queue on a kept vector: the bag fills and empties all game
  // long, and a deque would take and free a block of memory every hundred-odd pieces.
  std::vector<int> collectRubbishList;
  std::size_t bagHead = 0;
};

}  // namespace K537_Game
