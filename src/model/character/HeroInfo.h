#pragma once
// The hero's model: levels by experience (one point per piece picked up), a bag whose size grows with
// the level, and a tool rented on the local clock.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/save/SaveLongData.h"
#include "model/time/RewardClock.h"
#include "model/character/BaseCharacterInfo.h"
#include "model/world/ILevelInterface.h"
#include "model/world/IProduceTimeInterface.h"

namespace K537_Game {

class HeroInfo : public BaseCharacterInfo, public ILevelInterface, public IProduceTimeInterface {
  TIDY_TYPE_NAME("K537_Game.HeroInfo")

 public:
  static constexpr int kMaxLevel = 999;
  static constexpr std::int64_t kMaxExp = 1'000'000'000;  // far above what any level needs
  // The ground the hero may step on, by scene tag.
  static constexpr std::array<std::string_view, 5> CanWalkTags = {"Player", "Ground", "Rubbish", "OpenUI",
                                                                   "GameController"};

  HeroInfo();

  int Level() const override { return BaseCharacterInfo::Level(); }
  int MaxLevel() const override { return kMaxLevel; }
  double GetLevelUpCost() const override { return 0; }  // the hero levels by experience only
  // One level up to the maximum; emits ClientCharacterLevelUp.
  void LevelUp() override;

  float MoveSpeed() const override;
  int BagCapacity() const override;
  static int GetLevelCapacity(int level) { return 3 * level + 27; }

  // Experience the level needs, in the game's exact order of operations (its rounding decides some
  // values: level 71 needs 898).
  static std::int64_t UpLevelExp(int level);
  std::int64_t UpLevelExp() const { return UpLevelExp(Level()); }
  std::int64_t CurrentExp() const { return expData.Data(); }
  // Into the bag, one experience point, and at most one level per piece.
  void GetRubbish(int rubbishID) override;

  // The rented tool while its time runs, else 0 (no tool).
  int UsingItemID() const;
  // End minus now in ticks; negative once expired.
  std::int64_t LeftTime() const;
  // Rents the tool for its hero template's time, from the stored end while a rental runs; a running
  // rental of another tool keeps its remaining time and switches the tool.
  void ChangeItem(int itemID);

  double ProduceSpeedSec() override;

  // Puts a hero object wearing the current tool into the scene, where the old one stood or else at
  // the scene root's birth point.
  void LoadComponent(engine::Node* findTransform) override;

 private:
  SaveLongData expData;
  SaveIntData usingItemData;
  SaveLongData itemEndTimeData;
  RewardClock::TrackedEnd trackedItemEnd{&itemEndTimeData};
};

}  // namespace K537_Game
