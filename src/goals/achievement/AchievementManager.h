#pragma once
// The achievements of the town: one AchievementMgr per world, fed from what happens in play. A world's
// achievements count from the moment the world is open. Payments into the wallet and the hero's
// pick-ups count for every open world; houses and hired workers for their own world. Keeps the badge
// "Main.Achievement" at the number of achievements ready to collect.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "goals/achievement/AchievementMgr.h"
#include "model/world/IIncomeModifier.h"

namespace Achievement {

class AchievementManager : public Singleton<AchievementManager>, public K537_Game::IIncomeModifier {
  TIDY_TYPE_NAME("Achievement.AchievementManager")

 public:
  // One manager per world of the world manager (which must be initialised), then the badge.
  void Init() override;
  // Each frame of play: the counts read from the town (hero's pick-ups, open houses, hired workers).
  void OnUpdate();

  AchievementMgr* GetAchievementMgr(int worldID) const;
  const std::map<int, std::unique_ptr<AchievementMgr>>& Managers() const { return managers; }
  // What the achievement list shows: the achievements of every open world, world by world.
  std::vector<AchievementInfo*> ShownAchievements() const;
  int GetCanGetRewardCount() const;
  // The income multiplier of the highest open world.
  float GetAchievementRatio() const;
  // Collected income rewards raise what a piece pays in their own world.
  float IncomeRatio(int worldID) const override;
  ~AchievementManager() override;

 private:
  friend class Singleton<AchievementManager>;
  AchievementManager();

  void AddToOpenWorlds(AchievementType type, int value);
  void OnGetGold(double gold);
  void RefreshRedPoint();
  std::int64_t HeroPieces() const;

  std::map<int, std::unique_ptr<AchievementMgr>> managers;
  // Fractions of a coin wait here until they make a whole one.
  double goldCarry = 0;
  // The hero's pick-ups so far, as read the frame before; -1 until the first frame.
  std::int64_t heroPieces = -1;
  int heroLevelOfSum = 0;
  // The count the badge shows; -1 until it was first set.
  int shownCount = -1;
  std::int64_t expBeforeLevel = 0;
};

}  // namespace Achievement
