#pragma once
// The achievements of one world, one per table row in table order.
#include <memory>
#include <vector>

#include "core/LogClass.h"
#include "goals/achievement/AchievementInfo.h"

namespace Achievement {

class AchievementMgr : public LogClass {
  TIDY_TYPE_NAME("Achievement.AchievementMgr")

 public:
  // Builds the list from the table and the saved values; without a table the list is empty (logged).
  explicit AchievementMgr(int worldID);

  int WorldID() const { return worldID; }
  const std::vector<std::unique_ptr<AchievementInfo>>& AchievementIDList() const { return achievementList; }

  // Progress for every achievement that counts this kind.
  void AddAchievementInfo(AchievementType type, int value);
  // Raises the achievements of this kind to a count the game can read at any time (open houses,
  // hired workers); progress never goes back.
  void SyncAchievementInfo(AchievementType type, int count);
  // 1 plus the income share of every collected income reward.
  float GetAchievementRatio() const;
  int GetCanGetRewardCount() const;

 private:
  int worldID;
  std::vector<std::unique_ptr<AchievementInfo>> achievementList;
};

}  // namespace Achievement
