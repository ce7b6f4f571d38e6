#pragma once
// The research list, one entry per configuration row. Nothing in the game starts it yet; it is
// complete so that a screen can be wired to it.
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "model/research/BaseResearchInfo.h"

namespace Research {

class ResearchManager : public Singleton<ResearchManager> {
  TIDY_TYPE_NAME("Research.ResearchManager")

 public:
  // One ResearchInfo per row, in table order.
  void Init() override;
  const std::vector<std::unique_ptr<BaseResearchInfo>>& ResearchList() const { return researchList; }
  // The current value of the last entry of the kind; 0 without one.
  float GetAddition(UpgradeType type) const;

 private:
  friend class Singleton<ResearchManager>;
  ResearchManager() = default;

  std::vector<std::unique_ptr<BaseResearchInfo>> researchList;
};

}  // namespace Research
