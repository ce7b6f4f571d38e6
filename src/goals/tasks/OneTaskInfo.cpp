#include "goals/tasks/OneTaskInfo.h"

#include "goals/tasks/TaskConfig.h"
#include "platform/random.h"

namespace Task {

OneTaskInfo::OneTaskInfo(int groupID, K537_Game::IProduceTimeInterface* produceTimeInterface)
    : CountingTaskInfo(groupID, produceTimeInterface) {
  const TaskConfig* table = Table();
  if (const auto* rows = table ? table->GetGroup(groupID) : nullptr)
    for (const TaskConfigInfo* row : *rows)
      if (row->TaskType == TaskType::Loop) loopTaskList.push_back(row);
}

void OneTaskInfo::SetNextTask() {
  const TaskConfig* table = Table();
  if (!table || !currentConfigInfo) return;
  const TaskConfigInfo* next = nullptr;
  if (currentConfigInfo->TaskType == TaskType::Normal)
    next = table->GetNormalTaskInfoSortIDByGroupID(groupID, sortID.Data() + 1);
  // The chain is over (or this was already a Loop row): a random Loop row, if the group has any.
  if (!next && !loopTaskList.empty())
    next = loopTaskList[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(loopTaskList.size())))];
  if (next) StartRow(next);
}

}  // namespace Task
