#pragma once
// A group that starts with a one-time chain of Normal rows by SortID; once the chain is done it goes
// on with random Loop rows of the group. A group without Loop rows stays done after its chain.
#include <vector>

#include "goals/tasks/CountingTaskInfo.h"

namespace Task {

class OneTaskInfo : public CountingTaskInfo {
  TIDY_TYPE_NAME("Task.OneTaskInfo")

 public:
  OneTaskInfo(int groupID, K537_Game::IProduceTimeInterface* produceTimeInterface);
  void SetNextTask() override;

  const std::vector<const TaskConfigInfo*>& LoopTaskList() const { return loopTaskList; }

 private:
  std::vector<const TaskConfigInfo*> loopTaskList;
};

}  // namespace Task
