#pragma once
// One tool: what it adds to speed and capacity, and what a timed rental costs and lasts. Row 0 is
// "no tool".
#include "core/config/BaseConfig.h"
#include "model/player/PrizeType.h"

namespace K537_Game {

class ItemConfigInfo : public BaseConfig {
 public:
  int ItemID = 0;
  float MoveSpeedRatio = 0;
  int Capacity = 0;
  double GoldPrize = 0;
  K537_Game::PrizeType PrizeType = K537_Game::PrizeType::Gold;
  float AddTime = 0;    // seconds bought with gold
  float AdAddTime = 0;  // seconds granted after a rewarded ad

  int GetKey() const override { return ItemID; }
  void Fields(engine::FieldVisitor& v) override {
    v.Field("ItemID", ItemID);
    v.Field("MoveSpeedRatio", MoveSpeedRatio);
    v.Field("Capacity", Capacity);
    v.Field("GoldPrize", GoldPrize);
    v.Field("PrizeType", PrizeType);
    v.Field("AddTime", AddTime);
    v.Field("AdAddTime", AdAddTime);
  }
};

}  // namespace K537_Game
