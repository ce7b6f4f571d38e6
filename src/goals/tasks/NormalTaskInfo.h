#pragma once
// A fixed chain of milestones by SortID whose progress is read live from the town (open houses, open
// worlds). After its last row it stays collected.
#include "goals/tasks/BaseTaskInfo.h"
#include "goals/tasks/INormalTaskInterface.h"
#include "model/world/IProduceTimeInterface.h"

namespace Task {

class NormalTaskInfo : public BaseTaskInfo {
  TIDY_TYPE_NAME("Task.NormalTaskInfo")

 public:
  NormalTaskInfo(int groupID, INormalTaskInterface* normalTaskInterface,
                 K537_Game::IProduceTimeInterface* produceTimeInterface);

  double GetCurrentValue() const override;
  double GetEndValue() const override { return currentConfigInfo ? currentConfigInfo->ProductValue : 0; }
  void AddValue(double) override {}
  void SetNextTask() override;

 private:
  INormalTaskInterface* normalTaskInterface;
  K537_Game::IProduceTimeInterface* produceTimeInterface;
};

}  // namespace Task
