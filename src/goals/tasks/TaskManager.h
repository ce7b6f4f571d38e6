#pragma once
// The town's task groups, one task object per group of the task table: a group of Loop rows repeats
// forever, a group of Normal rows is a chain of milestones read live from the town, a group that
// mixes both runs its Normal chain once and then loops. Fed from play: payments and spending, touches,
// the hero's level-ups and the seconds of play. Keeps the badge "Main.Task" at the number of tasks
// ready to collect.
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "goals/tasks/BaseTaskInfo.h"
#include "goals/tasks/INormalTaskInterface.h"

namespace Task {

class TaskManager : public Singleton<TaskManager>, public INormalTaskInterface {
  TIDY_TYPE_NAME("Task.TaskManager")

 public:
  // One task per group, in group order (the world manager must be initialised).
  void Init() override;
  // Each frame of play: the seconds played, and the badge.
  void OnUpdate();

  const std::vector<std::unique_ptr<BaseTaskInfo>>& TaskList() const { return taskList; }
  BaseTaskInfo* GetTask(int groupID) const;
  int GetCanGetRewardCount() const;
  // Collects a task's reward (BaseTaskInfo::GetReward) and counts it.
  bool GetReward(BaseTaskInfo& task);
  // Rewards collected since the game started.
  int CollectedCount() const { return collectedCount; }

  int UnlockWorldCount() override;
  int UnlockWorkShopCount() override;

 private:
  friend class Singleton<TaskManager>;
  TaskManager();

  void AddValue(TaskEnum kind, double value);
  void RefreshRedPoint();

  std::vector<std::unique_ptr<BaseTaskInfo>> taskList;
  // Play time waits here until it makes a whole second.
  double playSeconds = 0;
  int shownCount = -1;
  int collectedCount = 0;
};

}  // namespace Task
