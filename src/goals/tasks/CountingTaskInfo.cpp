#include "goals/tasks/CountingTaskInfo.h"

#include "core/events/EventManager.h"
#include "core/text/TextFormat.h"
#include "platform/prefs.h"

namespace Task {

CountingTaskInfo::CountingTaskInfo(int groupID, K537_Game::IProduceTimeInterface* produceTimeInterface)
    : BaseTaskInfo(groupID),
      ProduceTimeInterface(produceTimeInterface),
      currentValue(TextFormat::Format("Task_{0}_CurrentValue", groupID), 0),
      endValue(TextFormat::Format("Task_{0}_EndValue", groupID), currentConfigInfo ? EndValueOf(*currentConfigInfo) : 0) {
  // The saved progress belonged to a row the group no longer has.
  if (restarted && currentConfigInfo) StartRow(currentConfigInfo);
  // The first row's target comes from the income of the first start; kept, it stays put until the
  // row is collected instead of following the income from one start to the next.
  if (!engine::PrefsStore::Instance().HasKey(endValue.SaveKey())) endValue.Keep();
}

double CountingTaskInfo::EndValueOf(const TaskConfigInfo& row) const {
  switch (row.TaskEnum) {
    case TaskEnum::PlayerGame:
      return row.ProductValue * 60.0;
    case TaskEnum::CostGold:
    case TaskEnum::EarnGold:
      return row.ProductValue * 60.0 * (ProduceTimeInterface ? ProduceTimeInterface->ProduceSpeedSec() : 0.0);
    default:
      return row.ProductValue;
  }
}

void CountingTaskInfo::AddValue(double value) {
  currentValue.SetValue(currentValue.Data() + value);
  EventManager::Instance().EmitEvent(EventEnum::TaskValueChange);
}

void CountingTaskInfo::StartRow(const TaskConfigInfo* row) {
  SetCurrentRow(row);
  currentValue.SetValue(0);
  endValue.SetValue(EndValueOf(*row));
}

}  // namespace Task
