#pragma once
// The HUD's achievement button: opens the list of the open worlds' achievements, and its badge shows
// how many are ready to collect (the badge tree's "Main.Achievement").
#include <string>

#include "core/component/BaseMonBehaviour.h"
#include "platform/ui.h"

class UIAchievementEntry : public BaseMonBehaviour {
  TIDY_COMPONENT("UIAchievementEntry")
  TIDY_TYPE_NAME("UIAchievementEntry")

 public:
  engine::Node* badge = nullptr;
  engine::Text* lb_badge = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void OnClick(std::string name) override;
  void Fields(engine::FieldVisitor& v) override;

  void ShowCount(int count);
};
