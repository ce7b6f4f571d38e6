/*
 * Takes a house from locked to unlocked, either by instalments through CostGold or at once through
 * StartUnlock. Both end in MarkUnlocked, and both ignore a house that is already open.
 */
#include "model/house/BaseHouse.h"

#include "core/events/EventManager.h"
#include "core/sound/GameSound.h"
#include "core/text/TextFormat.h"
#include "model/world/UnlockPayment.h"

namespace K537_Game {

BaseHouse::BaseHouse(int worldID, std::string_view houseName)
    : houseName(houseName),
      worldID(worldID),
      isUnlockData(TextFormat::Format("house_{0}_{1}_isUnlock", houseName, worldID), false),
      unlockReadyCostGoldData(TextFormat::Format("house_{0}_{1}_unlockReadyCostGold", houseName, worldID), 0) {
  UnlockPayment::RepairPaid(unlockReadyCostGoldData, *this);
}

void BaseHouse::MarkUnlocked() {
  // Saved before the event goes out, so a listener that asks IsUnlock gets true.
  isUnlockData.SetValue(true);
  GameSound::Play("Unlock");
  EventManager::Instance().EmitEvent<BaseHouse*>(EventEnum::UnlockHouse, this);
}

void BaseHouse::CostGold(double gold) {
  if (IsUnlock()) return;
  UnlockPayment::Step step = UnlockPayment::Pay(unlockReadyCostGoldData, GetUnlockCost(), gold);
  // A refused step emits nothing; an accepted one reports progress below, even when it also opened
  // the house.
  if (step == UnlockPayment::Step::Refused) return;
  if (step == UnlockPayment::Step::Completed) MarkUnlocked();
  EventManager::Instance().EmitEvent(EventEnum::RefreshHouseCostProgress, worldID, UnlockType());
}

void BaseHouse::StartUnlock() {
  if (!IsUnlock()) MarkUnlocked();
}

}  // namespace K537_Game
