#pragma once
// The HUD's tasks button: opens the tasks screen, and its badge shows how many tasks are ready to
// collect (the badge tree's "Main.Task").
#include <string>

#include "core/component/BaseMonBehaviour.h"
#include "platform/ui.h"

class UITaskEntry : public BaseMonBehaviour {
  TIDY_COMPONENT("UITaskEntry")
  TIDY_TYPE_NAME("UITaskEntry")

 public:
  engine::Node* badge = nullptr;
  engine::Text* lb_badge = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void OnClick(std::string name) override;
  void Fields(engine::FieldVisitor& v) override;

  void ShowCount(int count);
};
