/*
 * Declares a house that owns its workers and hands each of them the same borrowed item house,
 * which must outlive them because they ask it for the current tool.
 */
#pragma once
// The employ house of a world and its four hireable workers.
#include <memory>
#include <vector>

#include "model/character/HireCharacterInfo.h"
#include "model/house/BaseHouse.h"

namespace K537_Game {

class ItemHouse;

class EmployHouse : public BaseHouse {
  TIDY_TYPE_NAME("K537_Game.EmployHouse")

 public:
  static constexpr std::string_view kHouseName = "EmployHouse";
  // Ids run from 0 to 3 and match the four entries of HireCharacterInfo::CharacterName, so change
  // both together.
  static constexpr int hireCharacterCount = 4;

  EmployHouse(int worldID, ItemHouse* itemHouse);

  K537_Game::UnlockType UnlockType() const override { return UnlockType::UnlockHire; }
  double GetUnlockCost() const override;
  void LoadComponent(engine::Node* findTransform) override;

  const std::vector<std::unique_ptr<HireCharacterInfo>>& HireCharacterInfos() const { return hireCharacterInfos; }
  // Null for an unknown id; the house keeps ownership.
  HireCharacterInfo* GetHireCharacterInfoByID(int id) const;

 private:
  std::vector<std::unique_ptr<HireCharacterInfo>> hireCharacterInfos;
};

}  // namespace K537_Game
