#pragma once
// The task a group shows now: one row of the group, its progress and whether its reward was taken.
// Saved per group: "TaskInfo_<group>_sortID" picks the row, "Task_<group>_IsGetReward" the state.
#include <string>

#include "core/LogClass.h"
#include "core/save/SaveBoolData.h"
#include "core/save/SaveIntData.h"
#include "goals/tasks/TaskConfigInfo.h"

namespace Task {

class TaskConfig;

class BaseTaskInfo : public LogClass {
  TIDY_TYPE_NAME("Task.BaseTaskInfo")

 public:
  virtual double GetCurrentValue() const = 0;
  virtual double GetEndValue() const = 0;
  virtual void AddValue(double value) = 0;
  virtual void SetNextTask() = 0;

  bool CheckCanComplete() const { return currentConfigInfo && GetCurrentValue() >= GetEndValue(); }
  bool CheckCanReward() const { return CheckCanComplete() && !IsGetReward(); }
  // Pays the row's reward into the wallet and moves on to the next task; too early or twice only logs.
  bool GetReward();

  const TaskConfigInfo* ConfigInfo() const { return currentConfigInfo; }
  int GroupID() const { return groupID; }
  bool IsGetReward() const { return isGetReward.Data(); }
  int Reward() const { return currentConfigInfo ? currentConfigInfo->RewardValue : 0; }
  Task::TaskEnum TaskEnum() const { return currentConfigInfo ? currentConfigInfo->TaskEnum : Task::TaskEnum::None; }
  // The row's text with its target.
  std::string GetContent() const;

 protected:
  // A saved SortID that names no row of the group (the table changed) restarts the group on its
  // first row; `restarted` tells the kinds to drop the old row's progress.
  explicit BaseTaskInfo(int groupID);

  const TaskConfig* Table() const;
  // Makes the row current and saves its SortID; the reward is open again.
  void SetCurrentRow(const TaskConfigInfo* row);

  int groupID;
  SaveIntData sortID;
  SaveBoolData isGetReward;
  const TaskConfigInfo* currentConfigInfo = nullptr;
  bool restarted = false;
};

}  // namespace Task
