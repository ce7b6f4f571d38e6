#pragma once
// One segment of the spin wheel. ID is the segment's place among the wheel's children, from 1.
#include "core/config/BaseConfig.h"
#include "model/player/PrizeType.h"

namespace K537_Game {

class SpinInfo : public BaseConfig {
 public:
  int ID = 0;
  // Earnings: RewardValue seconds of production in gold; Diamond: RewardValue diamonds; else nothing.
  PrizeType RewardEnum = PrizeType::None;
  int RewardValue = 0;
  float Angle = 0;  // designer note only: the wheel's geometry follows from ID

  int GetKey() const override { return ID; }
  void Fields(engine::FieldVisitor& v) override {
    v.Field("ID", ID);
    v.Field("RewardEnum", RewardEnum);
    v.Field("RewardValue", RewardValue);
    v.Field("Angle", Angle);
  }
};

}  // namespace K537_Game
