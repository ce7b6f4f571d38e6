/*
 * Holds each offer's price and duration to a range when the table is enabled, then logs whatever
 * Validate finds, without removing a row, so StoreManager still has to check the rows it is
 * handed.
 */
#include "extras/store/StoreConfig.h"

#include <set>

#include "core/config/ConfigRange.h"
#include "core/config/ConfigRegistry.h"
#include "core/text/TextFormat.h"
#include "extras/store/StoreManager.h"

namespace Store {

void StoreConfig::OnEnable() {
  BaseConfigurationTable::OnEnable();
  for (std::size_t i = 0; i < tableList.size(); ++i) {
    StoreConfigInfo& row = tableList[i];
    ConfigRange::Hold(kFullTypeName, i, "Prize", row.Prize, 0, 1'000'000'000);
    // The upper bound is a year of seconds, 31,536,000, well inside an int.
    ConfigRange::Hold(kFullTypeName, i, "Value", row.Value, 0, 365 * 24 * 3600);
  }
  for (const std::string& problem : Validate()) engine::log::Error(std::string(kFullTypeName) + ":" + problem);
}

std::vector<std::string> StoreConfig::Validate() const {
  std::vector<std::string> problems;
  std::set<int> seen;
  int adRows = 0;
  for (const StoreConfigInfo& row : tableList) {
    // insert reports false when the ID is already in the set, so the first row passes and each
    // later one with that ID is listed.
    if (!seen.insert(row.ID).second)
      problems.push_back(TextFormat::Format("ID {0} repeats an earlier row and is ignored", row.ID));
    if (row.StoreType == StoreType::AddDiamondByAdvertising) {
      ++adRows;
      if (!StoreManager::DiamondRange(row.OtherArg))
        problems.push_back(TextFormat::Format("ID {0}: OtherArg \"{1}\" is not a range \"a;b\" with a < b", row.ID, row.OtherArg));
    } else if (row.StoreType != StoreType::None && row.PrizeType != K537_Game::PrizeType::Diamond) {
      problems.push_back(TextFormat::Format("ID {0} is priced in {1}; purchases are paid in diamonds", row.ID, row.PrizeType));
    }
  }
  // An empty table is reported here too, with a count of 0.
  if (adRows != 1) problems.push_back(TextFormat::Format("{0} advertisement rows; the shop shows exactly one", adRows));
  return problems;
}

TIDY_REGISTER_CONFIG(StoreConfig)

}  // namespace Store
