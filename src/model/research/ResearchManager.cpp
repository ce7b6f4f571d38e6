/*
 * Builds the upgrades from the research table and answers what a kind currently adds; Init must
 * run first, or every addition is 0.
 */
#include "model/research/ResearchManager.h"

#include "core/config/ConfigManager.h"
#include "model/research/ResearchConfig.h"
#include "model/research/ResearchInfo.h"

namespace Research {

void ResearchManager::Init() {
  const ResearchConfig* table = ConfigManager::GetConfig<ResearchConfig>();
  if (!table) {
    ErrLog("no ResearchConfig: the research list is empty");
    return;
  }
  // Emptied first so a repeated Init does not double the entries; pointers to the old ones become
  // invalid.
  researchList.clear();
  for (const ResearchConfigInfo& row : table->tableList) researchList.push_back(std::make_unique<ResearchInfo>(row));
}

float ResearchManager::GetAddition(UpgradeType type) const {
  float value = 0;
  for (const auto& info : researchList)
    if (info->Type() == type) value = info->GetCurrentValue();
  return value;
}

}  // namespace Research
