/*
 * Turns play events into task progress and keeps the badge in step. Events registered in the
 * constructor reach AddValue, which feeds the open tasks of that kind; counting tasks answer with
 * TaskValueChange, and that refreshes the badge. Init builds the list that all of this walks, so
 * until it has run, events change no task. Milestone chains take no values and are polled in
 * OnUpdate instead.
 */
#include "goals/tasks/TaskManager.h"

#include <cmath>
#include <glm/glm.hpp>

#include "core/config/ConfigManager.h"
#include "goals/redpoint/RedPointConst.h"
#include "goals/redpoint/RedPointManager.h"
#include "goals/tasks/LoopTaskInfo.h"
#include "goals/tasks/NormalTaskInfo.h"
#include "goals/tasks/OneTaskInfo.h"
#include "goals/tasks/TaskConfig.h"
#include "model/world/WorldManager.h"
#include "platform/loop.h"

namespace Task {

using K537_Game::WorldManager;

TaskManager::TaskManager() {
  // One signed event serves both kinds: -50 adds 50 to CostGold tasks, and 0 adds nothing.
  RegEvent(EventEnum::GetGold, [this](double gold) {
    if (gold > 0) AddValue(TaskEnum::EarnGold, gold);
    if (gold < 0) AddValue(TaskEnum::CostGold, -gold);
  });
  RegEvent(EventEnum::TouchStart, [this](const glm::vec3&) { AddValue(TaskEnum::TouchTimes, 1); });
  RegEvent(EventEnum::ClientCharacterLevelUp, [this] { AddValue(TaskEnum::SizeUp, 1); });
  RegEvent(EventEnum::TaskValueChange, [this] { RefreshRedPoint(); });
}

void TaskManager::Init() {
  taskList.clear();
  const TaskConfig* table = ConfigManager::GetConfig<TaskConfig>();
  if (!table) {
    ErrLog("no TaskConfig: there are no tasks");
    return;
  }
  WorldManager& town = WorldManager::Instance();
  for (const auto& [groupID, rows] : table->groupDict) {
    if (rows.empty()) continue;
    // The row types present pick the class; a group with only None rows falls through to
    // LoopTaskInfo.
    bool loops = false, chains = false;
    for (const TaskConfigInfo* row : rows) {
      loops = loops || row->TaskType == TaskType::Loop;
      chains = chains || row->TaskType == TaskType::Normal;
    }
    if (loops && chains)
      taskList.push_back(std::make_unique<OneTaskInfo>(groupID, &town));
    else if (chains)
      taskList.push_back(std::make_unique<NormalTaskInfo>(groupID, this, &town));
    else
      taskList.push_back(std::make_unique<LoopTaskInfo>(groupID, &town));
  }
  RefreshRedPoint();
}

BaseTaskInfo* TaskManager::GetTask(int groupID) const {
  for (const auto& task : taskList)
    if (task->GroupID() == groupID) return task.get();
  return nullptr;
}

// Collect through here: calling the task's own GetReward pays as well but leaves collectedCount
// behind.
bool TaskManager::GetReward(BaseTaskInfo& task) {
  if (!task.GetReward()) return false;
  ++collectedCount;
  return true;
}

int TaskManager::GetCanGetRewardCount() const {
  int count = 0;
  for (const auto& task : taskList)
    if (task->CheckCanReward()) ++count;
  return count;
}

void TaskManager::AddValue(TaskEnum kind, double value) {
  for (const auto& task : taskList)
    if (task->TaskEnum() == kind && !task->IsGetReward()) task->AddValue(value);
}

void TaskManager::OnUpdate() {
  playSeconds += engine::Time::deltaTime();
  if (playSeconds >= 1) {
    // Only whole seconds are handed on: 0.75 waiting plus a 1.5 second frame adds 2 and keeps
    // 0.25.
    const double whole = std::floor(playSeconds);
    playSeconds -= whole;
    AddValue(TaskEnum::PlayerGame, whole);
  }
  // The milestone chains complete without an event of their own.
  RefreshRedPoint();
}

void TaskManager::RefreshRedPoint() {
  const int count = GetCanGetRewardCount();
  // shownCount starts at -1, so the first refresh always writes, even a count of 0.
  if (count == shownCount) return;
  shownCount = count;
  RedPoint::RedPointManager::Instance().Tree().SetInvoke(RedPoint::RedPointConst::task, count);
}

int TaskManager::UnlockWorldCount() {
  int count = 0;
  for (const auto& [id, world] : WorldManager::Instance().Dict()) count += world->IsUnlock() ? 1 : 0;
  return count;
}

// Each world adds up to three, one per open house.
int TaskManager::UnlockWorkShopCount() {
  int count = 0;
  for (const auto& [id, world] : WorldManager::Instance().Dict()) {
    count += world->GetEmployHouse().IsUnlock() ? 1 : 0;
    count += world->GetItemHouse().IsUnlock() ? 1 : 0;
    count += world->GetTrashCanHouse().IsUnlock() ? 1 : 0;
  }
  return count;
}

}  // namespace Task
