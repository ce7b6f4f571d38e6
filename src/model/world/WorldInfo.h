#pragma once
// One world (area) of the town and its three houses. World 1 starts open; the others are opened by
// paying into their pads.
#include "core/LogClass.h"
#include "core/save/SaveBoolData.h"
#include "core/save/SaveDoubleData.h"
#include "model/house/EmployHouse.h"
#include "model/house/ItemHouse.h"
#include "model/house/TrashCanHouse.h"
#include "model/world/IDataInter.h"
#include "model/world/IUnlockInter.h"

namespace K537_Game {

class WorldInfo : public LogClass, public IDataInter, public IUnlockInter {
  TIDY_TYPE_NAME("K537_Game.WorldInfo")

 public:
  explicit WorldInfo(int worldID);

  int WorldID() const { return worldID; }
  bool IsUnlock() const override { return isUnlockData.Data(); }
  double ReadyCostGold() const override { return unlockReadyCostGoldData.Data(); }
  double GetUnlockCost() const override;
  // One pad payment step: emits UnlockWorld when it completes the price, then
  // RefreshWorldCostProgress for every accepted step.
  void CostGold(double gold) override;
  // Opens the world without payment and reports it to analytics.
  void StartUnlock() override;

  // Gold per second of the hired workers, without the boost.
  double ProduceSpeedSec() const;

  // Binds the world's level (and through it the houses and workers) under the scene root.
  void LoadComponent(engine::Node* findTransform) override;

  K537_Game::EmployHouse& GetEmployHouse() { return employHouse; }
  K537_Game::ItemHouse& GetItemHouse() { return itemHouse; }
  K537_Game::TrashCanHouse& GetTrashCanHouse() { return trashCanHouse; }
  const K537_Game::TrashCanHouse& GetTrashCanHouse() const { return trashCanHouse; }

 private:
  int worldID;
  SaveBoolData isUnlockData;
  SaveDoubleData unlockReadyCostGoldData;
  // Construction order matters: the item house first, then the trash can, then the employ house
  // that receives the item house.
  K537_Game::ItemHouse itemHouse;
  K537_Game::TrashCanHouse trashCanHouse;
  K537_Game::EmployHouse employHouse;
};

}  // namespace K537_Game
