#pragma once
// A task that counts its own progress ("Task_<group>_CurrentValue") towards a target fixed when its
// row became current ("Task_<group>_EndValue"): minutes of play in seconds, minutes of income in gold
// at the income of that moment, a plain count otherwise.
#include "core/save/SaveDoubleData.h"
#include "goals/tasks/BaseTaskInfo.h"
#include "model/world/IProduceTimeInterface.h"

namespace Task {

class CountingTaskInfo : public BaseTaskInfo {
  TIDY_TYPE_NAME("Task.CountingTaskInfo")

 public:
  double GetCurrentValue() const override { return currentValue.Data(); }
  double GetEndValue() const override { return endValue.Data(); }
  // Progress may pass the target; it is kept until the reward is taken.
  void AddValue(double value) override;

  double EndValueOf(const TaskConfigInfo& row) const;

 protected:
  CountingTaskInfo(int groupID, K537_Game::IProduceTimeInterface* produceTimeInterface);
  // The next task: its row, no progress, its own target, reward open.
  void StartRow(const TaskConfigInfo* row);

  K537_Game::IProduceTimeInterface* ProduceTimeInterface;
  SaveDoubleData currentValue;
  SaveDoubleData endValue;
};

}  // namespace Task
