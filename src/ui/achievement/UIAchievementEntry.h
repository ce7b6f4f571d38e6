#pragma once
// The HUD's achievement button: opens the list of the open worlds' achievements, and its badge shows
// how many are ready to collect (the badge tree's "Main.Achievement").
#include "goals/redpoint/RedPointConst.h"
#include "ui/hud/BadgeEntry.h"

class UIAchievementEntry : public BadgeEntry {
  TIDY_COMPONENT("UIAchievementEntry")
  TIDY_TYPE_NAME("UIAchievementEntry")

 protected:
  std::string_view BadgeNode() const override { return RedPoint::RedPointConst::achievement; }
  std::string_view EntryButton() const override { return "btnAchievement"; }
  void Open() override;
};
