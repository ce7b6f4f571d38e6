/*
 * Pressing the entry collects the achievements to show and opens their list.
 */
#include "ui/achievement/UIAchievementEntry.h"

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
  const std::vector<AchievementInfo*> shown = Achievement::AchievementManager::Instance().ShownAchievements();
  // The outer vector is the argument list, so the whole inner vector arrives as args[0].
  ui->ShowForm<UIAchievement>(std::vector<std::vector<AchievementInfo*>>{shown});
}
