// The town's task groups in a booted game: one object of the right kind per group, fed by play, and
// the tasks badge lit when one is ready.
#include <gtest/gtest.h>

#include "goals/redpoint/RedPointConst.h"
#include "goals/redpoint/RedPointManager.h"
#include "goals/tasks/LoopTaskInfo.h"
#include "goals/tasks/NormalTaskInfo.h"
#include "goals/tasks/OneTaskInfo.h"
#include "goals/tasks/TaskManager.h"
#include "model/player/PlayerManager.h"
#include "model/world/WorldManager.h"
#include "support/headless_game.h"

using Task::TaskEnum;
using Task::TaskManager;

TEST(TasksInPlay, EachGroupRunsAsItsKindAndCountsThePlay) {
  HeadlessGame game;
  game.Start();
  game.Frames(12);
  TaskManager& tasks = TaskManager::Instance();
  ASSERT_EQ(tasks.TaskList().size(), 3u);
  EXPECT_NE(dynamic_cast<Task::LoopTaskInfo*>(tasks.GetTask(1)), nullptr);
  EXPECT_NE(dynamic_cast<Task::NormalTaskInfo*>(tasks.GetTask(2)), nullptr);
  EXPECT_NE(dynamic_cast<Task::OneTaskInfo*>(tasks.GetTask(3)), nullptr);

  // The one-time chain starts with taps; the milestones with the first open house.
  Task::BaseTaskInfo& taps = *tasks.GetTask(3);
  ASSERT_EQ(taps.TaskEnum(), TaskEnum::TouchTimes);
  for (int i = 0; i < 10; ++i) EventManager::Instance().EmitEvent(EventEnum::TouchStart, glm::vec3(100, 100, 0));
  EXPECT_TRUE(taps.CheckCanReward());
  K537_Game::WorldManager::Instance().GetWorldInfoByID(1)->GetEmployHouse().StartUnlock();
  game.Frame();
  const RedPoint::RedPointSystem& tree = RedPoint::RedPointManager::Instance().Tree();
  EXPECT_EQ(tree.GetPointNum(RedPoint::RedPointConst::task), 2);

  const double gold = PlayerInfo::PlayerManager::Instance().Gold();
  EXPECT_TRUE(taps.GetReward());
  EXPECT_EQ(PlayerInfo::PlayerManager::Instance().Gold(), gold + 50);
  EXPECT_EQ(taps.TaskEnum(), TaskEnum::SizeUp);
  EXPECT_EQ(tree.GetPointNum(RedPoint::RedPointConst::task), 1);

  // Play time counts in whole seconds as the frames go by.
  game.Frames(150);
  for (const auto& task : tasks.TaskList())
    if (task->TaskEnum() == TaskEnum::PlayerGame) {
      EXPECT_GE(task->GetCurrentValue(), 2);
    }
}
