#pragma once
// One achievement as the designer writes it; every world has its own copy of each row.
#include <string>

#include "core/config/BaseConfig.h"
#include "goals/achievement/AchievementType.h"
#include "model/player/PrizeType.h"

namespace Achievement {

class AchievementConfigInfo : public BaseConfig {
 public:
  int ID = 0;
  std::string Content;  // language key; {0} is the target, {1} the world
  int ProductValue = 0;
  float RewardValue = 0;
  K537_Game::PrizeType RewardType = K537_Game::PrizeType::None;
  AchievementType type = AchievementType::None;

  int GetKey() const override { return ID; }
  void Fields(engine::FieldVisitor& v) override {
    v.Field("ID", ID);
    v.Field("Content", Content);
    v.Field("ProductValue", ProductValue);
    v.Field("RewardValue", RewardValue);
    v.Field("RewardType", RewardType);
    v.Field("type", type);
  }
};

}  // namespace Achievement
