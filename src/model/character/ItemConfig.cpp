#include "model/character/ItemConfig.h"

#include <set>

#include "core/config/ConfigManager.h"
#include "core/config/ConfigRegistry.h"
#include "core/text/TextFormat.h"

namespace K537_Game {

void ItemConfig::OnEnable() {
  BaseConfigurationTable::OnEnable();
  for (const std::string& problem : Validate()) engine::log::Error(std::string(kFullTypeName) + ":" + problem);
}

std::vector<std::string> ItemConfig::Validate() const {
  std::vector<std::string> problems;
  std::set<int> seen;
  bool hasNoTool = false;
  for (std::size_t i = 0; i < tableList.size(); ++i) {
    const ItemConfigInfo& row = tableList[i];
    if (row.ItemID == 0) hasNoTool = true;
    if (!seen.insert(row.ItemID).second)
      problems.push_back(TextFormat::Format("row {0}: ItemID {1} repeats an earlier row and is ignored", i, row.ItemID));
    if (row.ItemID != 0 && row.PrizeType != PrizeType::Gold)
      problems.push_back(TextFormat::Format("row {0}: ItemID {1} is priced in {2}; tools are rented for gold only", i,
                                            row.ItemID, row.PrizeType));
  }
  if (!hasNoTool) problems.push_back("no row with ItemID 0 (no tool)");
  return problems;
}

const ItemConfigInfo& ItemConfig::Item(int itemID) {
  static const ItemConfigInfo none{};
  if (const ItemConfig* table = ConfigManager::GetConfig<ItemConfig>())
    if (const ItemConfigInfo* row = table->GetConfigInfoByKey(itemID)) return *row;
  return none;
}

TIDY_REGISTER_CONFIG(ItemConfig)

}  // namespace K537_Game
