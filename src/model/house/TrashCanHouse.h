#pragma once
// The trash-can house of a world: its level sets the gold one rubbish piece is worth.
#include "core/save/SaveIntData.h"
#include "model/house/BaseHouse.h"

namespace K537_Game {

class TrashCanHouse : public BaseHouse {
  TIDY_TYPE_NAME("K537_Game.TrashCanHouse")

 public:
  static constexpr std::string_view kHouseName = "TrashCanHouse";
  static constexpr int kMaxLevel = 2;

  explicit TrashCanHouse(int worldID);

  K537_Game::UnlockType UnlockType() const override { return UnlockType::UnlockTrash; }
  double GetUnlockCost() const override;

  int Level() const { return levelData.Data(); }
  int MaxLevel() const { return kMaxLevel; }
  // Gold for one piece now, the boost included.
  double GetConvertGold() const;
  // The same without the boost.
  double InitConvertGold() const { return GetLevelConvertGold(Level()); }
  double GetLevelConvertGold(int level) const;

  double GetLevelUpCost() const;
  // Only from level 1; passMoney skips the price. Swaps the scene's trash can for the new level's.
  bool LevelUp(bool passMoney);
  // Pays one piece into the wallet.
  void ConvertRubbish();

  void LoadComponent(engine::Node* findTransform) override;
  void LoadTrashCanComponent();

 private:
  SaveIntData levelData;
  engine::Node* levelTransform = nullptr;
};

}  // namespace K537_Game
