#pragma once
// The research upgrades, looked up by kind; the first row of a kind wins.
#include <map>
#include <string>
#include <vector>

#include "core/config/BaseConfigurationTable.h"
#include "model/research/ResearchConfigInfo.h"

namespace Research {

class ResearchConfig : public BaseConfigurationTable<ResearchConfigInfo> {
  TIDY_TYPE_NAME("Research.ResearchConfig")

 public:
  std::map<UpgradeType, std::size_t> typeDict;

  void OnEnable() override;
  void InitDict() override;

  using BaseConfigurationTable::GetConfigInfoByKey;
  // nullptr, with an error line, for a kind without row.
  const ResearchConfigInfo* GetConfigInfoByKey(UpgradeType key) const;

  // What is wrong with the rows, one line each: a price in a currency the wallet cannot charge (only
  // gold and diamonds are), a kind that repeats (it would share the first row's saved level).
  std::vector<std::string> Validate() const;
};

}  // namespace Research
