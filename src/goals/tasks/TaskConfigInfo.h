#pragma once
// One task of a group. Rows are found through their group, never by key.
#include <string>

#include "core/config/BaseConfig.h"
#include "goals/tasks/TaskEnum.h"
#include "goals/tasks/TaskType.h"
#include "model/player/PrizeType.h"

namespace Task {

class TaskConfigInfo : public BaseConfig {
 public:
  int GroupID = 0;
  Task::TaskEnum TaskEnum = Task::TaskEnum::None;
  std::string Content;  // language key; {0} is the target
  int ProductValue = 0;
  int RewardValue = 0;
  K537_Game::PrizeType RewardType = K537_Game::PrizeType::None;
  Task::TaskType TaskType = Task::TaskType::None;
  int SortID = 0;

  int GetKey() const override { return 0; }
  void Fields(engine::FieldVisitor& v) override {
    v.Field("GroupID", GroupID);
    v.Field("TaskEnum", TaskEnum);
    v.Field("Content", Content);
    v.Field("ProductValue", ProductValue);
    v.Field("RewardValue", RewardValue);
    v.Field("RewardType", RewardType);
    v.Field("TaskType", TaskType);
    v.Field("SortID", SortID);
  }
};

}  // namespace Task
