// The three kinds of task group on tables of their own: targets fixed when a task starts, rewards
// paid once, what comes next (loop, milestone chain, one-time chain then loop), and restarts.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "goals/tasks/LoopTaskInfo.h"
#include "goals/tasks/NormalTaskInfo.h"
#include "goals/tasks/OneTaskInfo.h"
#include "goals/tasks/TaskConfig.h"
#include "model/ModelFixture.h"
#include "platform/random.h"
#include "support/log_capture.h"

using K537_Game::PrizeType;
using Task::TaskConfig;
using Task::TaskConfigInfo;
using Task::TaskEnum;
using Task::TaskType;
using engine::log::Level;

namespace {

// Builds one table row. GroupID selects the group a task object runs and SortID is the row's place
// in it. The reward is one diamond unless the test says otherwise.
TaskConfigInfo Row(int group, int sort, TaskType type, TaskEnum kind, int target, int reward = 1,
                   PrizeType prize = PrizeType::Diamond) {
  TaskConfigInfo row;
  row.GroupID = group;
  row.SortID = sort;
  row.TaskType = type;
  row.TaskEnum = kind;
  row.ProductValue = target;
  row.RewardValue = reward;
  row.RewardType = prize;
  return row;
}

// An income the test can change at will while a task keeps its pointer to it, which shows when the
// rate is read.
struct Income : K537_Game::IProduceTimeInterface {
  double perSecond = 5;
  double ProduceSpeedSec() override { return perSecond; }
};
// The two counts that milestones read. Tests change the fields directly, as if the town had grown.
struct Town : Task::INormalTaskInterface {
  int worlds = 1, houses = 0;
  int UnlockWorldCount() override { return worlds; }
  int UnlockWorkShopCount() override { return houses; }
};

// Task objects hold pointers to income and town, so tests create them as locals, which are gone
// before the fixture's members are.
class TaskTest : public ModelFixture {
 protected:
  void UseRows(std::vector<TaskConfigInfo> rows) {
    rows_ = std::move(rows);
    Apply();
  }
  void RestartWithSameRows() {
    Restart();
    Apply();
  }
  // Copies the rows rather than moving them, since a restart applies them again. InitDict() comes
  // after the assignment because it has to work on the new rows.
  void Apply() {
    TaskConfig* table = ConfigManager::GetConfig<TaskConfig>();
    table->tableList = rows_;
    table->InitDict();
  }
  // Adds exactly what is missing, read from the task itself, so it also fits kinds whose target
  // differs from the value in the table.
  static void Complete(Task::BaseTaskInfo& task) { task.AddValue(task.GetEndValue() - task.GetCurrentValue()); }

  std::vector<TaskConfigInfo> rows_;
  Income income;
  Town town;
};

TEST_F(TaskTest, TheTargetIsFixedWhenTheTaskStarts) {
  struct Case {
    TaskEnum kind;
    // The value in the table, against the target the task makes of it when it starts. EarnGold and
    // CostGold turn minutes into gold: 2 x 60 x 5 = 600 and 1 x 60 x 5 = 300.
    int written;
    double target;
  };
  const Case cases[] = {
      {TaskEnum::EarnGold, 2, 600},   // two minutes at 5 gold a second
      {TaskEnum::CostGold, 1, 300},
      {TaskEnum::PlayerGame, 3, 180},  // three minutes in seconds
      {TaskEnum::TouchTimes, 40, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.kind));
    RestartWithSameRows();
    UseRows({Row(7, 1, TaskType::Loop, c.kind, c.written)});
    Task::LoopTaskInfo task(7, &income);
    EXPECT_EQ(task.GetEndValue(), c.target);
    income.perSecond = 50;  // a richer town later does not move a running task's target
    EXPECT_EQ(task.GetEndValue(), c.target);
    // Back to the rate the next case's target is worked out from; left at 50, CostGold would start
    // with 3000.
    income.perSecond = 5;
  }
}

TEST_F(TaskTest, TheFirstTargetIsKeptAcrossRestartsWhateverTheIncomeDoes) {
  UseRows({Row(7, 1, TaskType::Loop, TaskEnum::EarnGold, 2)});
  {
    Task::LoopTaskInfo task(7, &income);
    EXPECT_EQ(task.GetEndValue(), 600);
    // The frame ends while the task still exists, so that its target reaches the save.
    EndFrame();
  }
  // A target worked out now would be 2 x 60 x 50 = 6000, so the 600 below can only come from the
  // save.
  income.perSecond = 50;
  RestartWithSameRows();
  Task::LoopTaskInfo task(7, &income);
  EXPECT_EQ(task.GetEndValue(), 600);
  income.perSecond = 5;
}

TEST_F(TaskTest, ALoopTaskPaysOnceAndStartsAgainFromZero) {
  UseRows({Row(1, 1, TaskType::Loop, TaskEnum::TouchTimes, 3, 4)});
  Task::LoopTaskInfo task(1, &income);
  task.AddValue(2);
  {
    LogCapture logs;
    EXPECT_FALSE(task.GetReward());
    EXPECT_TRUE(logs.Contains(Level::Error, "No conditions have been reached for collection"));
  }
  task.AddValue(5);  // past the target still counts
  // Unlike an achievement, a loop task is not held to its target: 2 + 5 gives 7 of 3.
  EXPECT_EQ(task.GetCurrentValue(), 7);
  EXPECT_TRUE(task.CheckCanReward());
  EXPECT_TRUE(task.GetReward());
  EXPECT_EQ(Wallet().Diamond(), 4);
  // The only row came again, from zero, open to be earned again.
  EXPECT_EQ(task.ConfigInfo()->SortID, 1);
  // GetReward() pays and then moves on to the next row by itself. The 4 beyond the target are not
  // carried over.
  EXPECT_EQ(task.GetCurrentValue(), 0);
  EXPECT_FALSE(task.IsGetReward());
  // Refused because the new round stands at 0 of 3, not because the task is marked collected.
  EXPECT_FALSE(task.GetReward());
  EXPECT_EQ(Wallet().Diamond(), 4) << "paid once";
}

TEST_F(TaskTest, AMilestoneChainReadsTheTownAndEndsCollected) {
  UseRows({Row(2, 1, TaskType::Normal, TaskEnum::WorkShopCount, 1, 100, PrizeType::Gold),
           Row(2, 2, TaskType::Normal, TaskEnum::FactoryCount, 2, 10)});
  Task::NormalTaskInfo task(2, &town, &income);
  task.AddValue(50);  // progress is the town's, not counted
  EXPECT_FALSE(task.CheckCanComplete());
  town.houses = 1;
  EXPECT_TRUE(task.GetReward());
  EXPECT_EQ(Wallet().Gold(), 100);
  // Collecting moved the chain to its second row, which compares with the number of open worlds.
  // That is still 1 against a target of 2, so the open house does not help here.
  EXPECT_EQ(task.TaskEnum(), TaskEnum::FactoryCount);
  EXPECT_FALSE(task.CheckCanComplete());
  town.worlds = 2;
  EXPECT_TRUE(task.GetReward());
  EXPECT_EQ(Wallet().Diamond(), 10);
  // The last milestone stays collected for good.
  EXPECT_TRUE(task.IsGetReward());
  LogCapture logs;
  EXPECT_FALSE(task.GetReward());
  EXPECT_TRUE(logs.Contains(Level::Warning, "It has already been collected"));
  EXPECT_EQ(Wallet().Diamond(), 10);
}

TEST_F(TaskTest, AOneTimeChainComesOnceThenOnlyItsLoopRows) {
  UseRows({Row(3, 1, TaskType::Normal, TaskEnum::TouchTimes, 1), Row(3, 2, TaskType::Normal, TaskEnum::SizeUp, 1),
           Row(3, 3, TaskType::Loop, TaskEnum::TouchTimes, 2), Row(3, 4, TaskType::Loop, TaskEnum::PlayerGame, 1)});
  // A fixed seed makes the loop draws the same on each run, so the check that both rows turn up
  // cannot fail by chance.
  engine::Random::Seed(7);
  Task::OneTaskInfo task(3, &income);
  std::vector<int> order;
  for (int i = 0; i < 12; ++i) {
    // The row is noted before GetReward(), which already switches the task to the next one. Twelve
    // rounds give the two one-time rows and then ten draws.
    order.push_back(task.ConfigInfo()->SortID);
    Complete(task);
    ASSERT_TRUE(task.GetReward());
  }
  EXPECT_EQ(order[0], 1);
  EXPECT_EQ(order[1], 2);
  std::set<int> later(order.begin() + 2, order.end());
  EXPECT_TRUE(later.count(1) == 0 && later.count(2) == 0) << "the one-time chain never comes back";
  EXPECT_EQ(later, (std::set<int>{3, 4})) << "both loop rows are drawn";
}

TEST_F(TaskTest, ARestartResumesTheTaskAndAVanishedRowStartsTheGroupAgain) {
  UseRows({Row(4, 1, TaskType::Normal, TaskEnum::TouchTimes, 1), Row(4, 2, TaskType::Normal, TaskEnum::TouchTimes, 5),
           Row(4, 3, TaskType::Loop, TaskEnum::TouchTimes, 9)});
  {
    Task::OneTaskInfo task(4, &income);
    Complete(task);
    ASSERT_TRUE(task.GetReward());
    // Collecting the first row moved the group to row 2, so this is 3 of 5 on that row.
    task.AddValue(3);
    EndFrame();  // the game's tasks live for the whole run; this one is written before it goes
  }
  RestartWithSameRows();
  {
    Task::OneTaskInfo task(4, &income);
    EXPECT_EQ(task.ConfigInfo()->SortID, 2);
    EXPECT_EQ(task.GetCurrentValue(), 3);
    EXPECT_EQ(task.GetEndValue(), 5);
  }
  EndFrame();
  const auto rows = file.Rows();
  EXPECT_EQ(rows.at("TaskInfo_4_sortID").value, "2");
  EXPECT_EQ(rows.at("Task_4_CurrentValue").value, "3");

  // The designers took the row out: the saved progress belonged to it.
  rows_.erase(rows_.begin() + 1);
  RestartWithSameRows();
  LogCapture logs;
  Task::OneTaskInfo task(4, &income);
  EXPECT_TRUE(logs.Contains(Level::Warning, "saved task 2 is not in the group; the group starts again"));
  EXPECT_EQ(task.ConfigInfo()->SortID, 1);
  // The saved 3 has to go with the vanished row: kept, it would already be past row 1's target of
  // 1 and pay for nothing.
  EXPECT_EQ(task.GetCurrentValue(), 0);
  EXPECT_EQ(task.GetEndValue(), 1);
}

}  // namespace
