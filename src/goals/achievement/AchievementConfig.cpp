/*
 * Reports doubtful rows when the table loads, then drops those without a positive target. A
 * repeated ID is reported only.
 */
#include "goals/achievement/AchievementConfig.h"

#include <algorithm>
#include <set>

#include "core/config/ConfigRegistry.h"
#include "core/text/TextFormat.h"

namespace Achievement {

void AchievementConfig::OnEnable() {
  // Must come before the erase, or the dropped rows would go unreported. The base class's OnEnable
  // runs last and so meets only the rows that stay.
  for (const std::string& problem : Validate()) engine::log::Error(std::string(kFullTypeName) + ":" + problem);
  std::erase_if(tableList, [](const AchievementConfigInfo& row) { return row.ProductValue <= 0; });
  BaseConfigurationTable::OnEnable();
}

std::vector<std::string> AchievementConfig::Validate() const {
  std::vector<std::string> problems;
  std::set<int> seen;
  for (const AchievementConfigInfo& row : tableList) {
    if (row.ProductValue <= 0)
      problems.push_back(TextFormat::Format("achievement {0} has the target {1}; it is left out", row.ID, row.ProductValue));
    // Two rows of one ID would share their saved progress.
    if (!seen.insert(row.ID).second) problems.push_back(TextFormat::Format("achievement {0} repeats an earlier ID", row.ID));
  }
  return problems;
}

TIDY_REGISTER_CONFIG(AchievementConfig)

}  // namespace Achievement
