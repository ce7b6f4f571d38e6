#pragma once
// One research upgrade: its kind, texts, level range, price line and value per level.
#include <string>

#include "core/config/BaseConfig.h"
#include "model/player/PrizeType.h"
#include "model/research/UpgradeType.h"

namespace Research {

class ResearchConfigInfo : public BaseConfig {
 public:
  UpgradeType ResearchType = UpgradeType::None;
  std::string Desc;   // language key of the description format
  std::string Title;  // language key of the title
  int MaxLevel = 0;
  float Rate = 0;     // price increase per level
  float Profit = 0;   // value per level
  double InitCost = 0;
  std::string Sprite;  // image name in the sprite table
  K537_Game::PrizeType PrizeCost = K537_Game::PrizeType::Gold;

  // Rows are found by kind (ResearchConfig's second map); the integer key means nothing.
  int GetKey() const override { return 0; }
  void Fields(engine::FieldVisitor& v) override {
    v.Field("ResearchType", ResearchType);
    v.Field("Desc", Desc);
    v.Field("Title", Title);
    v.Field("MaxLevel", MaxLevel);
    v.Field("Rate", Rate);
    v.Field("Profit", Profit);
    v.Field("InitCost", InitCost);
    v.Field("Sprite", Sprite);
    v.Field("PrizeCost", PrizeCost);
  }
};

}  // namespace Research
