/*
 * Lays the task manager's list out over three fixed rows. A TaskValueChange event only sets a flag
 * and the next OnUpdate rebuilds the rows, so several changes between two updates cost one
 * refresh.
 */
#include "ui/tasks/UITask.h"

#include <string>

#include "core/events/EventManager.h"
#include "goals/tasks/TaskManager.h"
#include "platform/resources.h"
#include "ui/form/FormRegistry.h"

TIDY_REGISTER_COMPONENT(UITask)
TIDY_REGISTER_FORM(UITask)

void UITask::Awake() {
  BaseUI::Awake();
  RegEvent(EventEnum::TaskValueChange, [this] { dirty = true; });
}

void UITask::OnShow(const std::vector<std::any>&) { Refresh(); }

void UITask::OnUpdate() {
  if (dirty) Refresh();
}

void UITask::Refresh() {
  dirty = false;
  const auto& tasks = Task::TaskManager::Instance().TaskList();
  for (std::size_t i = 0; i < kRows; ++i) {
    if (!rows[i]) continue;
    // A row past the end of the list gets nullptr, which hides it.
    Task::BaseTaskInfo* task = i < tasks.size() ? tasks[i].get() : nullptr;
    rows[i]->RefreshInfo(task, "Task_Group_" + std::to_string(task ? task->GroupID() : 0));
  }
}

void UITask::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("row1", rows[0]);
  v.Field("row2", rows[1]);
  v.Field("row3", rows[2]);
}
