#pragma once
// A worker of a world's employ house: hired once and levelled with gold, faster with the level and
// with the best tool the world's item house rents.
#include <array>
#include <string>
#include <string_view>

#include "core/save/SaveBoolData.h"
#include "model/character/BaseCharacterInfo.h"
#include "model/player/GoldChangeType.h"
#include "model/world/IUnlockInterface.h"

namespace K537_Game {

class ItemHouse;

class HireCharacterInfo : public BaseCharacterInfo, public IUnlockInterface {
  TIDY_TYPE_NAME("K537_Game.HireCharacterInfo")

 public:
  // The workers' names, by Id.
  static constexpr std::array<std::string_view, 4> CharacterName = {"John", "Emily", "William", "Sarah"};

  // Past it the level-up price is beyond any double; a saved level is held to it.
  static constexpr int kMaxLevel = 7000;

  HireCharacterInfo(int worldID, int id, ItemHouse* itemHouse);

  int WorldID() const { return worldID; }
  int Id() const { return id; }
  K537_Game::ItemHouse* ItemHouse() const { return itemHouse; }

  bool IsUnlock() const override { return unlockData.Data(); }
  double GetUnlockCost() const override;
  // Sets the flag; no event.
  void StartUnlock() override { unlockData.SetValue(true); }
  // False when already hired (also with passMoney); otherwise pays unless passMoney.
  bool UnlockWork(bool passMoney);

  double GetLevelUpCost() const;
  // No maximum and no event.
  bool LevelUp(bool passMoney);
  float GetAddPercentage() const;
  // What the worker walks faster than bare-handed at level 1, lasting bonuses only: its level's and
  // its tool's (timed buffs come and go and are not the worker's own).
  float SpeedBonus() const;

  float GetMoveSpeed(int itemID) const;
  float MoveSpeed() const override;
  int BagCapacity() const override;

  // Remembers the world's node, then places the worker at its employ house.
  void LoadComponent(engine::Node* findTransform) override;
  // Places a hired worker wearing the item house's tool: at the item house's birth point for "item",
  // else at the employ house's.
  void LoadComponent(const std::string& hireCharacterBirth);

 private:
  bool Pay(double price, GoldChangeType why);

  int worldID;
  int id;
  K537_Game::ItemHouse* itemHouse;
  SaveBoolData unlockData;
  engine::Node* levelNode = nullptr;
};

}  // namespace K537_Game
