#pragma once
// The task table, indexed by group: each group's rows in table order.
#include <map>
#include <vector>

#include "core/config/BaseConfigurationTable.h"
#include "goals/tasks/TaskConfigInfo.h"

namespace Task {

class TaskConfig : public BaseConfigurationTable<TaskConfigInfo> {
  TIDY_TYPE_NAME("Task.TaskConfig")

 public:
  std::map<int, std::vector<const TaskConfigInfo*>> groupDict;

  void InitDict() override;
  // The group's first row with that SortID; nullptr when there is none.
  const TaskConfigInfo* GetNormalTaskInfoSortIDByGroupID(int groupID, int sortID) const;
  // A row of the group drawn uniformly; nullptr for a group without rows.
  const TaskConfigInfo* GetRandomTaskInfoByGroupID(int groupID) const;
  const std::vector<const TaskConfigInfo*>* GetGroup(int groupID) const;
};

}  // namespace Task
