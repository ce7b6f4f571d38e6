/*
 * Reads progress from the town at each call, so a milestone already passed is ready the moment its
 * row becomes current. Kinds other than the two town counts stay at 0.
 */
#include "goals/tasks/NormalTaskInfo.h"

#include "goals/tasks/TaskConfig.h"

namespace Task {

NormalTaskInfo::NormalTaskInfo(int groupID, INormalTaskInterface* normalTaskInterface,
                               K537_Game::IProduceTimeInterface* produceTimeInterface)
    : BaseTaskInfo(groupID), normalTaskInterface(normalTaskInterface), produceTimeInterface(produceTimeInterface) {}

double NormalTaskInfo::GetCurrentValue() const {
  if (!normalTaskInterface || !currentConfigInfo) return 0;
  switch (currentConfigInfo->TaskEnum) {
    case TaskEnum::WorkShopCount:
      return normalTaskInterface->UnlockWorkShopCount();
    case TaskEnum::FactoryCount:
      return normalTaskInterface->UnlockWorldCount();
    default:
      return 0;
  }
}

void NormalTaskInfo::SetNextTask() {
  const TaskConfig* table = Table();
  // SortIDs must run without gaps: after 3 only 4 is tried, and if it is missing the chain ends
  // there.
  if (const TaskConfigInfo* next = table ? table->GetNormalTaskInfoSortIDByGroupID(groupID, sortID.Data() + 1) : nullptr)
    SetCurrentRow(next);
}

}  // namespace Task
