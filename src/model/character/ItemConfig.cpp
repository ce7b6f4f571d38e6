#include "model/character/ItemConfig.h"

#include <set>

#include "core/config/ConfigManager.h"
#include "core/config/ConfigRange.h"
#include "core/config/ConfigRegistry.h"
#include "core/text/TextFormat.h"

namespace K537_Game {

void ItemConfig::OnEnable() {
  BaseConfigurationTable::OnEnable();
  for (const std::string& problem : Validate()) engine::log::Error(std::string(kFullTypeName) + ":" + problem);
  // The hero's bag adds a tool's capacity to its level's; an extreme one would overflow it.
  for (std::size_t i = 0; i < tableList.size(); ++i) {
    ItemConfigInfo& row = tableList[i];
    ConfigRange::Hold(kFullTypeName, i, "Capacity", row.Capacity, 0, kMaxCapacity);
    ConfigRange::Hold(kFullTypeName, i, "MoveSpeedRatio", row.MoveSpeedRatio, 0.0f, 10.0f);
    ConfigRange::Hold(kFullTypeName, i, "GoldPrize", row.GoldPrize, 0.0, 1e300);
    ConfigRange::Hold(kFullTypeName, i, "AddTime", row.AddTime, 0.0f, kMaxRentSeconds);
    ConfigRange::Hold(kFullTypeName, i, "AdAddTime", row.AdAddTime, 0.0f, kMaxRentSeconds);
  }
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
  static const ItemConfigInfo empty{};
  const ItemConfig* table = ConfigManager::GetConfig<ItemConfig>();
  if (!table) return empty;
  if (const ItemConfigInfo* row = table->GetConfigInfoByKey(itemID)) return *row;
  // An all-zero row would not be "no tool": the hero's capacity subtracts row 0's capacity, so a
  // vanished tool would leave the bag smaller than bare hands.
  if (itemID != 0)
    if (auto it = table->tableDict.find(0); it != table->tableDict.end()) return table->tableList[it->second];
  return empty;
}

TIDY_REGISTER_CONFIG(ItemConfig)

}  // namespace K537_Game
