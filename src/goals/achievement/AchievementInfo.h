#pragma once
// One achievement of one world: progress up to its target, collected once. Both are saved under
// "AchievementInfo_<ID>_<world>_currentValue" and "..._isGet".
#include <string>

#include "core/LogClass.h"
#include "core/save/SaveBoolData.h"
#include "core/save/SaveIntData.h"
#include "goals/achievement/AchievementConfigInfo.h"

namespace Achievement {

class AchievementInfo : public LogClass {
  TIDY_TYPE_NAME("Achievement.AchievementInfo")

 public:
  // The row must outlive the info (configuration rows live for the whole run).
  AchievementInfo(const AchievementConfigInfo& configInfo, int worldID);

  int ID() const { return configInfo.ID; }
  int CurrentWorldID() const { return currentWorldID; }
  int CurrentValue() const { return currentValue.Data(); }
  int EndValue() const { return configInfo.ProductValue; }
  bool IsGetReward() const { return isGetReward.Data(); }
  AchievementType Type() const { return configInfo.type; }
  float RewardCount() const { return configInfo.RewardValue; }
  const AchievementConfigInfo& Config() const { return configInfo; }

  // Progress never passes the target; emits AchievementValueChange.
  void AddValue(int value);
  bool CheckCanComplete() const { return CurrentValue() >= EndValue(); }
  bool CheckCanReward() const { return CheckCanComplete() && !IsGetReward(); }
  // Marks it collected; too early or twice only logs. No currency is paid: an income reward is a
  // share of the world's multiplier.
  bool GetReward();
  // "AWARD:income +10%" for an income reward, empty for any other kind.
  std::string GetRewardStr() const;

 private:
  const AchievementConfigInfo& configInfo;
  int currentWorldID;
  SaveIntData currentValue;
  SaveBoolData isGetReward;
};

}  // namespace Achievement
