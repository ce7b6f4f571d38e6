#pragma once
// A house of a world: opened once by paying into its pad, then bound to its building in the scene.
#include <string_view>

#include "core/LogClass.h"
#include "core/save/SaveBoolData.h"
#include "core/save/SaveDoubleData.h"
#include "model/world/IDataInter.h"
#include "model/world/IUnlockInter.h"
#include "model/world/UnlockType.h"

namespace K537_Game {

class BaseHouse : public LogClass, public IDataInter, public IUnlockInter {
  TIDY_TYPE_NAME("K537_Game.BaseHouse")

 public:
  int WorldID() const { return worldID; }
  bool IsUnlock() const override { return isUnlockData.Data(); }
  double ReadyCostGold() const override { return unlockReadyCostGoldData.Data(); }
  virtual K537_Game::UnlockType UnlockType() const = 0;
  double GetUnlockCost() const override { return 100; }

  // One pad payment step: emits UnlockHouse when it completes the price, then
  // RefreshHouseCostProgress for every accepted step.
  void CostGold(double gold) override;
  void StartUnlock() override;

 protected:
  // The keys are built here, while the kind's virtual functions are not yet dispatched, so the kind
  // passes its house name in.
  BaseHouse(int worldID, std::string_view houseName);

  std::string_view key() const { return houseName; }
  void MarkUnlocked();

 private:
  std::string_view houseName;
  int worldID;
  SaveBoolData isUnlockData;
  SaveDoubleData unlockReadyCostGoldData;
};

}  // namespace K537_Game
