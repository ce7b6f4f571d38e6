#pragma once
// A permanent upgrade with a saved level from 0 to its maximum, bought in gold or diamonds.
#include <string>

#include "core/LogClass.h"
#include "core/config/SpriteRef.h"
#include "core/save/SaveIntData.h"
#include "model/player/PrizeType.h"
#include "model/research/UpgradeType.h"

namespace Research {

class BaseResearchInfo : public LogClass {
  TIDY_TYPE_NAME("Research.BaseResearchInfo")

 public:
  int Level() const { return level.Data(); }
  UpgradeType Type() const { return type; }
  // Far above any configured top level; keeps the next level-up from overflowing.
  static constexpr int kMaxSavedLevel = 1'000'000;

  bool CheckMaxLevel() const { return Level() >= GetMaxLevel(); }
  // At the maximum the player is told so (also with passCheckMoney); a short wallet refuses silently.
  bool LevelUp(bool passCheckMoney);

  virtual int GetMaxLevel() const = 0;
  virtual float GetCurrentValue() const = 0;
  virtual double GetLevelUpCost() const = 0;
  virtual std::string GetTitle() const = 0;
  virtual SpriteRef GetSprite() const = 0;
  virtual std::string GetDesc() const = 0;
  virtual K537_Game::PrizeType GetCostType() const = 0;

 protected:
  explicit BaseResearchInfo(UpgradeType type);

 private:
  SaveIntData level;
  UpgradeType type;
};

}  // namespace Research
