#pragma once
// One row of the achievement list: what it asks, its reward, a progress bar with "done/target", and
// either the collect button (enabled once the target is reached) or the collected mark. A row not yet
// reached is veiled.
#include <string>

#include "goals/achievement/AchievementInfo.h"
#include "platform/ui.h"
#include "ui/list/ListView_Child.h"

class UIAchievement_Child : public ListView_Child<Achievement::AchievementInfo*> {
  TIDY_COMPONENT("UIAchievement_Child")
  TIDY_TYPE_NAME("UIAchievement_Child")

 public:
  engine::Text* lb_reward = nullptr;
  engine::Text* lb_content = nullptr;
  engine::Text* lb_progress = nullptr;
  engine::Node* nd_GetReward = nullptr;
  engine::Button* btnGet = nullptr;
  engine::Image* slider = nullptr;
  engine::Node* unActive = nullptr;

  void RefreshInfo(Achievement::AchievementInfo* info) override;
  void OnClick(std::string name) override;
  void Fields(engine::FieldVisitor& v) override;
};
