#pragma once
// The tool shop of a world: timed rentals of every tool, kept as end moments on the local clock so
// they run on while the game is closed. The workers of the world use the best tool that is running.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/save/SaveLongData.h"
#include "model/house/BaseHouse.h"
#include "model/time/RewardClock.h"

namespace K537_Game {

class ItemHouse : public BaseHouse {
  TIDY_TYPE_NAME("K537_Game.ItemHouse")

 public:
  static constexpr std::string_view kHouseName = "ItemHouse";

  // One rental per tool of the item table (row 0, no tool, has none). The table must be loaded.
  explicit ItemHouse(int worldID);

  K537_Game::UnlockType UnlockType() const override { return UnlockType::UnlockItem; }
  double GetUnlockCost() const override;
  void LoadComponent(engine::Node* findTransform) override;

  // The largest tool id whose rental runs; 0 when none does.
  int UsingItemID() const;
  bool IsActive(int id) const;
  // End minus now in ticks (negative once expired); 0 for a tool without rental.
  std::int64_t GetBuffLeftTime(int id) const;
  // After a rewarded ad (passMoney) the row's ad time, otherwise its price in gold for its time.
  bool BuyBuff(int id, bool passMoney);
  // From the stored end while running, from now once expired. False for a tool without rental.
  bool AddBuffTime(int id, float second);

  const std::vector<std::pair<int, std::unique_ptr<SaveLongData>>>& UsingItemEndTimeDict() const {
    return usingItemEndTimeDict;
  }

 private:
  SaveLongData* EndTime(int id) const;

  // In item-table order.
  std::vector<std::pair<int, std::unique_ptr<SaveLongData>>> usingItemEndTimeDict;
  std::vector<std::unique_ptr<RewardClock::TrackedEnd>> trackedEnds;
};

}  // namespace K537_Game
