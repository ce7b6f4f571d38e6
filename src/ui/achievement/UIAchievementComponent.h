#pragma once
// The notice of a collected achievement (or of every one a "Claim all" collected): the rewards, with a
// burst of coins to the header. Closing it brings the achievement list back as it was.
#include <string>

#include "goals/achievement/AchievementInfo.h"
#include "platform/ui.h"
#include "ui/form/BaseUI.h"

class UIAchievementComponent : public BaseUI {
  TIDY_COMPONENT("UIAchievementComponent")
  TIDY_TYPE_NAME("UIAchievementComponent")

 public:
  static std::string getPath() { return "UI/UIAchievementComponent"; }

  engine::Text* lb_reward = nullptr;
  // Where the coins start; the reward text when not set.
  engine::Node* startNode = nullptr;

  Achievement::AchievementInfo* Shown() const { return shown; }

  void OnShow(const std::vector<std::any>& args) override;
  void OnClose() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  Achievement::AchievementInfo* shown = nullptr;
};
