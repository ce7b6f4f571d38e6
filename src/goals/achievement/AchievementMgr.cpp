/*
 * Holds one world's achievements and passes progress to those of the matching kind, either as a
 * gain or as a total read from the game. It also answers what the collected rewards add to income
 * and how many rewards are waiting.
 */
#include "goals/achievement/AchievementMgr.h"

#include "core/config/ConfigManager.h"
#include "core/text/TextFormat.h"
#include "goals/achievement/AchievementConfig.h"

namespace Achievement {

AchievementMgr::AchievementMgr(int worldID) : worldID(worldID) {
  logName = TextFormat::Format("AchievementMgr_{0}", worldID);
  achievementList.clear();
  const AchievementConfig* table = ConfigManager::GetConfig<AchievementConfig>();
  if (!table) {
    ErrLog("no AchievementConfig: the world has no achievements");
    return;
  }
  // Each info keeps a reference to its row, so tableList must not grow, shrink or be reordered
  // after this.
  for (const AchievementConfigInfo& row : table->tableList)
    achievementList.push_back(std::make_unique<AchievementInfo>(row, worldID));
}

void AchievementMgr::AddAchievementInfo(AchievementType type, int value) {
  // A reached achievement has nothing left to count.
  for (const auto& info : achievementList)
    if (info->Type() == type && !info->CheckCanComplete()) info->AddValue(value);
}

// With progress 2 of 5, a count of 4 adds 2; a later count of 3 adds nothing and emits no event.
void AchievementMgr::SyncAchievementInfo(AchievementType type, int count) {
  for (const auto& info : achievementList)
    if (info->Type() == type && !info->CheckCanComplete() && count > info->CurrentValue())
      info->AddValue(count - info->CurrentValue());
}

// Shares are added, not multiplied: collected rewards of 0.1 and 0.2 give 1.3.
float AchievementMgr::GetAchievementRatio() const {
  float ratio = 1;
  // The income reward is what the row promises ("income +10%"), whatever the row counts.
  for (const auto& info : achievementList)
    if (info->IsGetReward() && info->Config().RewardType == K537_Game::PrizeType::Earnings) ratio += info->RewardCount();
  return ratio;
}

int AchievementMgr::GetCanGetRewardCount() const {
  int count = 0;
  for (const auto& info : achievementList)
    if (info->CheckCanReward()) ++count;
  return count;
}

}  // namespace Achievement
