/*
 * Sorts the rows into per-group pointer lists once the table is loaded; the lookups then scan only
 * one group's list.
 */
#include "goals/tasks/TaskConfig.h"

#include "core/config/ConfigRegistry.h"
#include "platform/random.h"

namespace Task {

void TaskConfig::InitDict() {
  BaseConfigurationTable::InitDict();
  groupDict.clear();
  // The rows are final once the file is read, so pointers into the list stay valid.
  for (const TaskConfigInfo& row : tableList) groupDict[row.GroupID].push_back(&row);
}

// An empty list counts as no group, so a caller with a result may use front() or draw an index.
const std::vector<const TaskConfigInfo*>* TaskConfig::GetGroup(int groupID) const {
  auto it = groupDict.find(groupID);
  return it == groupDict.end() || it->second.empty() ? nullptr : &it->second;
}

const TaskConfigInfo* TaskConfig::GetNormalTaskInfoSortIDByGroupID(int groupID, int sortID) const {
  if (const auto* rows = GetGroup(groupID))
    for (const TaskConfigInfo* row : *rows)
      if (row->SortID == sortID) return row;
  return nullptr;
}

const TaskConfigInfo* TaskConfig::GetRandomTaskInfoByGroupID(int groupID) const {
  const auto* rows = GetGroup(groupID);
  if (!rows) return nullptr;
  // Relies on Range leaving out its upper bound: 3 rows need indexes 0 to 2.
  return (*rows)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(rows->size())))];
}

TIDY_REGISTER_CONFIG(TaskConfig)

}  // namespace Task
