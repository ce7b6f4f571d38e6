/*
 * Runs one world: its saved unlock state and payment, its income and its binding to the scene. A
 * pad payment that completes the price opens the world through the same method as an unlock
 * without payment. The three houses share the world's number and are bound under its own level
 * node.
 */
#include "model/world/WorldInfo.h"

#include <cmath>

#include "core/analytics/AnalyseManager.h"
#include "core/events/EventManager.h"
#include "core/sound/GameSound.h"
#include "core/text/TextFormat.h"
#include "model/scene/ILevelView.h"
#include "model/scene/SceneLookup.h"
#include "model/world/UnlockPayment.h"

namespace K537_Game {

WorldInfo::WorldInfo(int worldID)
    : worldID(worldID),
      isUnlockData(TextFormat::Format("K537_Game_WorldInfo_{0}_isUnlockData", worldID), worldID == 1),
      unlockReadyCostGoldData(TextFormat::Format("K537_Game_WorldInfo_{0}_unlockReadyCostGold", worldID), 0),
      itemHouse(worldID),
      trashCanHouse(worldID),
      employHouse(worldID, &itemHouse) {
  UnlockPayment::RepairPaid(unlockReadyCostGoldData, *this);
}

double WorldInfo::GetUnlockCost() const {
  // World 2 costs 325 (2.5 to the power 0), world 3 costs 812.5 rounded up to 813.
  float cost = std::ceil(std::pow(2.5f, static_cast<float>(worldID - 2)) * 325.0f);
  return cost;
}

void WorldInfo::CostGold(double gold) {
  if (IsUnlock()) return;
  UnlockPayment::Step step = UnlockPayment::Pay(unlockReadyCostGoldData, GetUnlockCost(), gold);
  if (step == UnlockPayment::Step::Refused) return;
  // Unlocking comes before the progress event, so its listeners already find the world open.
  if (step == UnlockPayment::Step::Completed) StartUnlock();
  EventManager::Instance().EmitEvent(EventEnum::RefreshWorldCostProgress, worldID, UnlockType::UnlockWorld);
}

void WorldInfo::StartUnlock() {
  if (IsUnlock()) return;
  // Set before the events go out; a listener that calls StartUnlock again returns at the check
  // above.
  isUnlockData.SetValue(true);
  GameSound::Play("Unlock");
  EventManager::Instance().EmitEvent<WorldInfo*>(EventEnum::UnlockWorld, this);
  AnalyseManager::Instance().NewDesignEvent("FactoryUnlock:" + TextFormat::Digits(worldID, 4));
}

double WorldInfo::ProduceSpeedSec() const {
  double perPiece = trashCanHouse.InitConvertGold();
  double sum = 0;
  // Unlocked workers of levels 1 and 3 with 5 gold a piece give (1 + 3) * 5 * 2 = 40.
  for (const auto& worker : employHouse.HireCharacterInfos())
    if (worker->IsUnlock()) sum += worker->Level() * perPiece * 2;
  return sum;
}

void WorldInfo::LoadComponent(engine::Node* findTransform) {
  ILevelView* level = nullptr;
  // Inactive levels are searched too, and the first one with this world's number wins.
  for (ILevelView* candidate : SceneLookup::AllUnder<ILevelView>(findTransform, true))
    if (candidate->LevelWorldID() == worldID) {
      level = candidate;
      break;
    }
  if (!level) {
    Log(TextFormat::Format("world {0} has no level in the scene", worldID));
    return;
  }
  level->LoadData(this);
  engine::Node* levelNode = SceneLookup::NodeOf(level);
  itemHouse.LoadComponent(levelNode);
  trashCanHouse.LoadComponent(levelNode);
  employHouse.LoadComponent(levelNode);
  // Comes last, when the level has its world and the houses are bound.
  level->InitData({});
}

}  // namespace K537_Game
