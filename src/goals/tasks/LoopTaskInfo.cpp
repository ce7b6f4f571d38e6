/*
 * Draws the next row from the whole group whatever its SortID; without a table or rows the
 * finished task stays current and collected.
 */
#include "goals/tasks/LoopTaskInfo.h"

#include "goals/tasks/TaskConfig.h"

namespace Task {

LoopTaskInfo::LoopTaskInfo(int groupID, K537_Game::IProduceTimeInterface* produceTimeInterface)
    : CountingTaskInfo(groupID, produceTimeInterface) {}

void LoopTaskInfo::SetNextTask() {
  const TaskConfig* table = Table();
  if (const TaskConfigInfo* row = table ? table->GetRandomTaskInfoByGroupID(groupID) : nullptr) StartRow(row);
}

}  // namespace Task
