/*
 * Rents out tools by keeping one saved end tick per tool and world. The constructor fixes the set
 * of rentals from the item table, and every later question or purchase looks its tool up through
 * EndTime, so an id without an entry is refused or reads as not running. BuyBuff checks the row,
 * the rental and the wallet before AddBuffTime moves the end.
 */
#include "model/house/ItemHouse.h"

#include <algorithm>
#include <cmath>

#include "core/config/ConfigManager.h"
#include "core/text/TextFormat.h"
#include "model/TimeTicks.h"
#include "model/character/ItemConfig.h"
#include "model/player/PlayerManager.h"
#include "model/scene/IHouseView.h"
#include "model/scene/SceneLookup.h"
#include "platform/clock.h"

namespace K537_Game {

ItemHouse::ItemHouse(int worldID) : BaseHouse(worldID, kHouseName) {
  const ItemConfig* items = ConfigManager::GetConfig<ItemConfig>();
  if (!items) {
    ErrLog("no ItemConfig: the item house rents nothing");
    return;
  }
  for (const ItemConfigInfo& row : items->tableList) {
    // A repeated ItemID is skipped because both entries would be saved under the same key.
    if (row.ItemID == 0 || EndTime(row.ItemID)) continue;
    usingItemEndTimeDict.emplace_back(
        row.ItemID,
        std::make_unique<SaveLongData>(TextFormat::Format("ItemHouse_endTimeData_{0}_{1}", worldID, row.ItemID), 0));
    // The raw pointer survives growth of the vector because each SaveLongData is held by its own
    // unique_ptr. Being declared later, trackedEnds is destroyed before the values it points to.
    trackedEnds.push_back(std::make_unique<RewardClock::TrackedEnd>(usingItemEndTimeDict.back().second.get()));
  }
}

double ItemHouse::GetUnlockCost() const {
  int w = WorldID();
  if (w == 1) return 100;
  // Integer division keeps the power of three flat for eight worlds: world 8 costs 1 * 8 * 200 =
  // 1600, world 9 costs 3 * 9 * 200 = 5400.
  return std::pow(3.0, (w - 1) / 8) * w * 200;
}

SaveLongData* ItemHouse::EndTime(int id) const {
  for (const auto& [itemID, endTime] : usingItemEndTimeDict)
    if (itemID == id) return endTime.get();
  return nullptr;
}

int ItemHouse::UsingItemID() const {
  int best = 0;
  // Best means the highest id, whatever the table order; speed and capacity are not compared.
  for (const auto& [itemID, endTime] : usingItemEndTimeDict)
    if (itemID > best && IsActive(itemID)) best = itemID;
  return best;
}

bool ItemHouse::IsActive(int id) const {
  const SaveLongData* end = EndTime(id);
  return end && engine::Clock::NowTicks() < end->Data();
}

std::int64_t ItemHouse::GetBuffLeftTime(int id) const {
  const SaveLongData* end = EndTime(id);
  return end ? end->Data() - engine::Clock::NowTicks() : 0;
}

bool ItemHouse::AddBuffTime(int id, float second) {
  SaveLongData* end = EndTime(id);
  if (!end) return false;
  end->SetValue(TimeTicks::ExtendEnd(end->Data(), second));
  return true;
}

bool ItemHouse::BuyBuff(int id, bool passMoney) {
  const ItemConfig* items = ConfigManager::GetConfig<ItemConfig>();
  const ItemConfigInfo* row = items ? items->GetConfigInfoByKey(id) : nullptr;
  // Without a rental to extend the purchase would take the gold and give nothing.
  if (!row || !EndTime(id)) return false;
  if (passMoney) return AddBuffTime(id, row->AdAddTime);
  PlayerInfo::IGoldInterface& wallet = PlayerInfo::PlayerManager::Instance().GoldInterface();
  if (!wallet.CheckEnoughCount(row->PrizeType, row->GoldPrize, true)) return false;
  // Charged in gold whatever the row names; the item table flags rows priced otherwise.
  wallet.AddGold(-row->GoldPrize, GoldChangeType::ToolRental);
  // The rental was found above, so the time is added and the result is true once the gold is
  // spent.
  return AddBuffTime(id, row->AddTime);
}

void ItemHouse::LoadComponent(engine::Node* findTransform) {
  auto* view = SceneLookup::FirstUnder<IHouseView<ItemHouse>>(findTransform, true);
  if (!view) {
    WarnLog("no item house in the level");
    return;
  }
  view->LoadData(this);
  view->InitData({});
}

}  // namespace K537_Game
