#pragma once
// A group that never ends: each collected task is followed by a row drawn from the whole group (the
// same row may come again, from zero).
#include "goals/tasks/CountingTaskInfo.h"

namespace Task {

class LoopTaskInfo : public CountingTaskInfo {
  TIDY_TYPE_NAME("Task.LoopTaskInfo")

 public:
  LoopTaskInfo(int groupID, K537_Game::IProduceTimeInterface* produceTimeInterface);
  void SetNextTask() override;
};

}  // namespace Task
