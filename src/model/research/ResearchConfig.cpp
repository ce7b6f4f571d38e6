/*
 * Indexes the research rows by kind and reports rows that cannot work as configured. Validation
 * only describes problems; bad rows stay in the table and can still be looked up.
 */
#include "model/research/ResearchConfig.h"

#include <set>

#include "core/config/ConfigRegistry.h"
#include "core/text/TextFormat.h"

namespace Research {

using K537_Game::PrizeType;

void ResearchConfig::OnEnable() {
  BaseConfigurationTable::OnEnable();
  for (const std::string& problem : Validate()) engine::log::Error(std::string(kFullTypeName) + ":" + problem);
}

void ResearchConfig::InitDict() {
  BaseConfigurationTable::InitDict();
  // Positions are stored, not pointers, so tableList must keep its order after this. With one kind
  // in rows 0 and 3, try_emplace keeps 0.
  for (std::size_t i = 0; i < tableList.size(); ++i) typeDict.try_emplace(tableList[i].ResearchType, i);
}

const ResearchConfigInfo* ResearchConfig::GetConfigInfoByKey(UpgradeType key) const {
  if (auto it = typeDict.find(key); it != typeDict.end()) return &tableList[it->second];
  engine::log::Error(std::string(kFullTypeName) + ":没有找到此值:" + engine::EnumName(key));
  return nullptr;
}

std::vector<std::string> ResearchConfig::Validate() const {
  std::vector<std::string> problems;
  std::set<UpgradeType> seen;
  for (std::size_t i = 0; i < tableList.size(); ++i) {
    const ResearchConfigInfo& row = tableList[i];
    // None and Earnings are caught here because the wallet's CheckEnoughCount returns false for
    // them, so such an upgrade could not be bought with money.
    if (row.PrizeCost != PrizeType::Gold && row.PrizeCost != PrizeType::Diamond)
      problems.push_back(TextFormat::Format("row {0}: {1} is priced in {2}; research is paid in Gold or Diamond", i,
                                            row.ResearchType, row.PrizeCost));
    if (!seen.insert(row.ResearchType).second)
      problems.push_back(TextFormat::Format("row {0}: {1} repeats an earlier row", i, row.ResearchType));
  }
  return problems;
}

TIDY_REGISTER_CONFIG(ResearchConfig)

}  // namespace Research
