#pragma once
// One group's row on the tasks screen: the group's name, what its current task asks, a bar with the
// progress, the reward, and the claim button (live once the target is reached) or the done mark
// (a milestone chain that has run out).
#include <string>

#include "core/component/BaseMonBehaviour.h"
#include "goals/tasks/BaseTaskInfo.h"
#include "platform/ui.h"

class UITask_Child : public BaseMonBehaviour {
  TIDY_COMPONENT("UITask_Child")
  TIDY_TYPE_NAME("UITask_Child")

 public:
  engine::Text* lb_title = nullptr;
  engine::Text* lb_content = nullptr;
  engine::Text* lb_progress = nullptr;
  engine::Text* lb_reward = nullptr;
  engine::Image* slider = nullptr;
  engine::Button* btnGet = nullptr;
  engine::Node* nd_Done = nullptr;

  // Shows the task (nullptr hides the row); the texts are rebuilt only here, not every frame.
  void RefreshInfo(Task::BaseTaskInfo* task, std::string_view titleKey);
  Task::BaseTaskInfo* Shown() const { return task; }

  void OnClick(std::string name) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  Task::BaseTaskInfo* task = nullptr;
  std::string titleKey;
};
