#include "goals/achievement/AchievementInfo.h"

#include <algorithm>
#include <limits>

#include "core/events/EventManager.h"
#include "core/text/TextFormat.h"

namespace Achievement {

namespace {
std::string Key(const AchievementConfigInfo& row, int worldID, std::string_view what) {
  return TextFormat::Format("AchievementInfo_{0}", row.ID) + TextFormat::Format("_{0}_{1}", worldID, what);
}
}  // namespace

AchievementInfo::AchievementInfo(const AchievementConfigInfo& configInfo, int worldID)
    : configInfo(configInfo),
      currentWorldID(worldID),
      currentValue(Key(configInfo, worldID, "currentValue"), 0),
      isGetReward(Key(configInfo, worldID, "isGet"), false) {
  logName = TextFormat::Format("AchievementInfo_{0}_{1}", configInfo.ID, worldID);
  // A damaged save may hold a negative count or one past the target; the bar and the text would lie.
  if (CurrentValue() < 0 || CurrentValue() > EndValue()) {
    WarnLog(TextFormat::Format("saved progress {0} is outside 0..{1}; kept within", CurrentValue(), EndValue()));
    currentValue.SetValue(std::clamp(CurrentValue(), 0, std::max(0, EndValue())));
  }
}

void AchievementInfo::AddValue(int value) {
  // In 64 bits: a large gain must not wrap past the int range before the target clamps it.
  const long long next = static_cast<long long>(CurrentValue()) + value;
  currentValue.SetValue(static_cast<int>(std::clamp<long long>(next, 0, EndValue())));
  EventManager::Instance().EmitEvent(EventEnum::AchievementValueChange);
}

bool AchievementInfo::GetReward() {
  if (!CheckCanComplete()) {
    ErrLog("No conditions have been reached for collection");
    return false;
  }
  if (IsGetReward()) {
    WarnLog("It has already been collected");
    return false;
  }
  isGetReward.SetValue(true);
  EventManager::Instance().EmitEvent(EventEnum::AchievementValueChange);
  return true;
}

std::string AchievementInfo::GetRewardStr() const {
  if (configInfo.RewardType != K537_Game::PrizeType::Earnings) return {};
  return TextFormat::Format("AWARD:income +{0:P0}", configInfo.RewardValue);
}

}  // namespace Achievement
