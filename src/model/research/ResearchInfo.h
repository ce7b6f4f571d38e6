#pragma once
// A research upgrade driven by its configuration row.
#include "model/research/BaseResearchInfo.h"
#include "model/research/ResearchConfigInfo.h"

namespace Research {

class ResearchInfo : public BaseResearchInfo {
  TIDY_TYPE_NAME("Research.ResearchInfo")

 public:
  // The row must outlive the info (configuration rows live for the whole run).
  explicit ResearchInfo(const ResearchConfigInfo& configInfo);

  int GetMaxLevel() const override { return configInfo.MaxLevel; }
  // Profit x level, in single precision.
  float GetCurrentValue() const override { return configInfo.Profit * static_cast<float>(Level()); }
  // InitCost + Rate x level, the product in single precision.
  double GetLevelUpCost() const override {
    return configInfo.InitCost + static_cast<double>(configInfo.Rate * static_cast<float>(Level()));
  }
  std::string GetTitle() const override;
  SpriteRef GetSprite() const override;
  // The description with the per-level value: minutes for the timed kinds, a whole percent otherwise.
  std::string GetDesc() const override;
  K537_Game::PrizeType GetCostType() const override { return configInfo.PrizeCost; }

  const ResearchConfigInfo& ConfigInfo() const { return configInfo; }

 private:
  const ResearchConfigInfo& configInfo;
};

}  // namespace Research
