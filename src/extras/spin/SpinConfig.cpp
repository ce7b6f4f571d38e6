/*
 * Bounds and checks the wheel's table when it is enabled: reward values are held to 0 to 1,000,000
 * first, then what Validate finds is logged as errors, and loading goes on regardless.
 */
#include "extras/spin/SpinConfig.h"

#include "core/config/ConfigRange.h"
#include "core/config/ConfigRegistry.h"
#include "core/text/TextFormat.h"

using K537_Game::SpinInfo;

void SpinConfig::OnEnable() {
  BaseConfigurationTable::OnEnable();
  for (std::size_t i = 0; i < tableList.size(); ++i)
    ConfigRange::Hold(kFullTypeName, i, "RewardValue", tableList[i].RewardValue, 0, 1'000'000);
  for (const std::string& problem : Validate()) engine::log::Error(std::string(kFullTypeName) + ":" + problem);
}

std::vector<std::string> SpinConfig::Validate() const {
  std::vector<std::string> problems;
  // IDs are looked up by key, so rows 1 to 5 alone give one problem, for segment 6.
  for (int id = 1; id <= SEGMENTCOUNT; ++id)
    if (!tableDict.contains(id)) problems.push_back(TextFormat::Format("no row for segment {0}; it pays nothing", id));
  for (const SpinInfo& row : tableList)
    if (row.RewardValue < 0)
      problems.push_back(TextFormat::Format("segment {0} has a negative reward {1}", row.ID, row.RewardValue));
  return problems;
}

TIDY_REGISTER_CONFIG(SpinConfig)
