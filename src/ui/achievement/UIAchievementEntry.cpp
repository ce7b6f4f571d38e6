#include "ui/achievement/UIAchievementEntry.h"

#include <algorithm>
#include <vector>

#include "goals/achievement/AchievementManager.h"
#include "platform/resources.h"
#include "ui/achievement/UIAchievement.h"
#include "ui/form/UI.h"

using Achievement::AchievementInfo;

TIDY_REGISTER_COMPONENT(UIAchievementEntry)

void UIAchievementEntry::Open() {
  UI* ui = UI::Existing();
  if (!ui) return;
  std::vector<AchievementInfo*> shown = Achievement::AchievementManager::Instance().ShownAchievements();
  // What the badge counts comes first, what is left to do next, what was collected last; each part
  // keeps the table's order.
  const auto rank = [](const AchievementInfo* a) { return a->CheckCanReward() ? 0 : a->IsGetReward() ? 2 : 1; };
  std::stable_sort(shown.begin(), shown.end(),
                   [&rank](const AchievementInfo* a, const AchievementInfo* b) { return rank(a) < rank(b); });
  ui->ShowForm<UIAchievement>(std::vector<std::vector<AchievementInfo*>>{shown});
}
