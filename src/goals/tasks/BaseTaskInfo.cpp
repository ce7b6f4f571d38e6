/*
 * Keeps a group on its saved row across restarts and carries a finished task through payment to
 * its successor. The derived kinds supply progress, target and the choice of the next row; they
 * make that row current through SetCurrentRow.
 */
#include "goals/tasks/BaseTaskInfo.h"

#include "core/config/ConfigManager.h"
#include "core/events/EventManager.h"
#include "core/language/LanguageConfig.h"
#include "core/text/TextFormat.h"
#include "goals/tasks/TaskConfig.h"
#include "model/player/GoldChangeType.h"
#include "model/player/PlayerManager.h"
#include "model/player/WorldGoldManager.h"

namespace Task {

BaseTaskInfo::BaseTaskInfo(int groupID)
    : groupID(groupID),
      sortID(TextFormat::Format("TaskInfo_{0}_sortID", groupID), 1),
      isGetReward(TextFormat::Format("Task_{0}_IsGetReward", groupID), false) {
  logName = TextFormat::Format("Task_{0}", groupID);
  const TaskConfig* table = Table();
  if (!table) {
    ErrLog("no TaskConfig: the task has no row");
    return;
  }
  // A group with nothing saved looks for SortID 1.
  currentConfigInfo = table->GetNormalTaskInfoSortIDByGroupID(groupID, sortID.Data());
  if (currentConfigInfo) return;
  const auto* rows = table->GetGroup(groupID);
  if (!rows) {
    ErrLog("the group has no rows");
    return;
  }
  WarnLog(TextFormat::Format("saved task {0} is not in the group; the group starts again", sortID.Data()));
  SetCurrentRow(rows->front());
  // The derived part is not constructed yet, so its progress cannot be reset here;
  // CountingTaskInfo's constructor reads this flag and does it.
  restarted = true;
}

const TaskConfig* BaseTaskInfo::Table() const { return ConfigManager::GetConfig<TaskConfig>(); }

void BaseTaskInfo::SetCurrentRow(const TaskConfigInfo* row) {
  currentConfigInfo = row;
  sortID.SetValue(row->SortID);
  isGetReward.SetValue(false);
}

bool BaseTaskInfo::GetReward() {
  if (!currentConfigInfo || GetCurrentValue() < GetEndValue()) {
    ErrLog("No conditions have been reached for collection");
    return false;
  }
  if (IsGetReward()) {
    WarnLog("It has already been collected");
    return false;
  }
  // Set before SetNextTask, because SetCurrentRow clears it for the new row; set afterwards, it
  // would mark that row as collected. When no row follows, it stays true and blocks a second
  // payment.
  isGetReward.SetValue(true);
  PlayerInfo::IGoldInterface& wallet = PlayerInfo::PlayerManager::Instance().GoldInterface();
  wallet.AddPrize(currentConfigInfo->RewardType, currentConfigInfo->RewardValue, K537_Game::GoldChangeType::TaskReward);
  SetNextTask();
  EventManager::Instance().EmitEvent(EventEnum::TaskValueChange);
  return true;
}

std::string BaseTaskInfo::GetContent() const {
  if (!currentConfigInfo) return {};
  const LanguageConfig* texts = ConfigManager::GetConfig<LanguageConfig>();
  // This is the table's number, not GetEndValue: a PlayerGame row of 5 shows 5, while its target
  // is 300 seconds.
  const std::string target = TextFormat::Format("{0}", currentConfigInfo->ProductValue);
  return texts ? texts->GetStringContent(currentConfigInfo->Content, {target}) : currentConfigInfo->Content;
}

}  // namespace Task
