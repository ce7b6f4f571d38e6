// One world's achievements on their own: progress up to the target, collection once, the income
// multiplier, the reward text, what a restart brings back, and rows the table refuses.
#include <gtest/gtest.h>

#include <vector>

#include "goals/achievement/AchievementConfig.h"
#include "goals/achievement/AchievementMgr.h"
#include "model/ModelFixture.h"
#include "support/log_capture.h"

using Achievement::AchievementConfig;
using Achievement::AchievementConfigInfo;
using Achievement::AchievementInfo;
using Achievement::AchievementMgr;
using Achievement::AchievementType;
using K537_Game::PrizeType;
using engine::log::Level;

namespace {

// Builds one table row. RewardValue means different things by kind: a share of income for Earnings
// (0.1 is 10%), a plain amount for Gold and Diamond.
AchievementConfigInfo Row(int id, AchievementType type, int target, float reward, PrizeType kind = PrizeType::Earnings) {
  AchievementConfigInfo row;
  row.ID = id;
  row.type = type;
  row.ProductValue = target;
  row.RewardValue = reward;
  row.RewardType = kind;
  row.Content = "Achievement_ProduceTimes";
  return row;
}

class AchievementTest : public ModelFixture {
 protected:
  // The table the test's managers are built from.
  void UseRows(std::vector<AchievementConfigInfo> rows) {
    // The copy has to be taken before the move; the other way round rows_ would keep an emptied
    // vector and a later restart would put no rows back. The list is set directly, without
    // OnEnable(), so these rows do not go through the table's own checks.
    rows_ = rows;
    ConfigManager::GetConfig<AchievementConfig>()->tableList = std::move(rows);
  }
  // A manager built after the restart needs the rows, so they go back in before the test makes its
  // next one.
  void RestartWithSameRows() {
    Restart();
    ConfigManager::GetConfig<AchievementConfig>()->tableList = rows_;
  }
  std::vector<AchievementConfigInfo> rows_;
};

TEST_F(AchievementTest, ProgressStopsAtTheTargetAndIsCollectedOnce) {
  UseRows({Row(5, AchievementType::ProduceTimes, 10, 0.1f), Row(6, AchievementType::EarnGold, 100, 0.2f)});
  AchievementMgr mgr(2);
  // The list follows the order of the rows, so index 0 is achievement 5 and index 1 is achievement
  // 6.
  AchievementInfo& produce = *mgr.AchievementIDList()[0];
  {
    LogCapture logs;
    EXPECT_FALSE(produce.GetReward());
    EXPECT_TRUE(logs.Contains(Level::Error, "No conditions have been reached for collection"));
  }
  mgr.AddAchievementInfo(AchievementType::ProduceTimes, 4);
  // 4 + 40 would be 44; the stored progress stops at the target, 10.
  mgr.AddAchievementInfo(AchievementType::ProduceTimes, 40);
  EXPECT_EQ(produce.CurrentValue(), 10) << "never past the target";
  EXPECT_EQ(mgr.AchievementIDList()[1]->CurrentValue(), 0) << "another kind";
  // Counts what is reached but not yet collected: achievement 5 is, achievement 6 is still at 0 of
  // 100. Collecting takes it out of the count again.
  EXPECT_EQ(mgr.GetCanGetRewardCount(), 1);
  EXPECT_TRUE(produce.GetReward());
  EXPECT_EQ(mgr.GetCanGetRewardCount(), 0);
  {
    LogCapture logs;
    EXPECT_FALSE(produce.GetReward());
    EXPECT_TRUE(logs.Contains(Level::Warning, "It has already been collected"));
  }
  // The frame has to end before the file is read, so that the new values have been written to it.
  EndFrame();
  const auto rows = file.Rows();
  // The key carries the achievement's ID and then the world, here 5 and 2. That is what keeps the
  // worlds apart in one save.
  EXPECT_EQ(rows.at("AchievementInfo_5_2_currentValue").value, "10");
  EXPECT_EQ(rows.at("AchievementInfo_5_2_isGet").value, "1");

  RestartWithSameRows();
  AchievementMgr again(2);
  EXPECT_EQ(again.AchievementIDList()[0]->CurrentValue(), 10);
  EXPECT_TRUE(again.AchievementIDList()[0]->IsGetReward());
  // The ratio is 1 plus the collected shares: 1 + 0.1. Achievement 6 is not collected, so its 0.2
  // stays out.
  EXPECT_FLOAT_EQ(again.GetAchievementRatio(), 1.1f);
  AchievementMgr otherWorld(3);
  EXPECT_EQ(otherWorld.AchievementIDList()[0]->CurrentValue(), 0) << "each world keeps its own";
}

TEST_F(AchievementTest, CollectedIncomeRewardsMakeTheMultiplier) {
  struct Case {
    const char* name;
    // One flag per row, in table order; the loop below indexes the manager's list with it.
    std::vector<bool> collect;
    float ratio;
  };
  UseRows({Row(1, AchievementType::ProduceTimes, 1, 0.1f), Row(2, AchievementType::CollectRubbish, 1, 0.2f),
           Row(3, AchievementType::HireWorker, 1, 5, PrizeType::Gold)});
  // Second case: 1 + 0.1 + 0.2 = 1.3. Third case: 1 + 0.1, with the 5 gold of row 3 left out of
  // the sum.
  const Case cases[] = {
      {"nothing collected", {false, false, false}, 1.0f},
      {"0.1 and 0.2", {true, true, false}, 1.3f},
      {"a gold reward is no income share", {true, false, true}, 1.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWithSameRows();
    // The saves are cleared after the restart and before the manager loads them. Otherwise the
    // third case would find rows 1 and 2 already collected by the second: GetReward() would refuse
    // row 1, and the 0.2 of row 2 would still count.
    LocalSave::Instance().ResetAllData();
    AchievementMgr mgr(1);
    for (std::size_t i = 0; i < c.collect.size(); ++i) {
      AchievementInfo& info = *mgr.AchievementIDList()[i];
      // Each target is 1, so every row becomes collectable. Rows with a false flag are reached but
      // not collected, which shows that reaching the target alone adds nothing to the ratio.
      info.AddValue(1);
      if (c.collect[i]) {
        EXPECT_TRUE(info.GetReward());
      }
    }
    EXPECT_FLOAT_EQ(mgr.GetAchievementRatio(), c.ratio);
  }
}

TEST_F(AchievementTest, OnlyIncomeRewardsHaveAText) {
  UseRows({Row(1, AchievementType::ProduceTimes, 1, 0.1f), Row(2, AchievementType::ProduceTimes, 1, 0.05f),
           Row(3, AchievementType::ProduceTimes, 1, 5, PrizeType::Gold),
           Row(4, AchievementType::ProduceTimes, 1, 5, PrizeType::Diamond)});
  AchievementMgr mgr(1);
  const char* expected[] = {"AWARD:income +10%", "AWARD:income +5%", "", ""};
  // An income share is shown as a whole percentage, so 0.05 becomes 5%.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(mgr.AchievementIDList()[i]->GetRewardStr(), expected[i]) << i;
}

TEST_F(AchievementTest, RaisingToALiveCountNeverGoesBack) {
  UseRows({Row(1, AchievementType::HireWorker, 4, 0.1f)});
  AchievementMgr mgr(1);
  // Sync raises the progress to a given count where Add would sum: 2 and then 1 stays 2, not 3.
  // The later 9 is still held to the target, 4.
  mgr.SyncAchievementInfo(AchievementType::HireWorker, 2);
  mgr.SyncAchievementInfo(AchievementType::HireWorker, 1);
  EXPECT_EQ(mgr.AchievementIDList()[0]->CurrentValue(), 2);
  mgr.SyncAchievementInfo(AchievementType::HireWorker, 9);
  EXPECT_EQ(mgr.AchievementIDList()[0]->CurrentValue(), 4);
}

TEST_F(AchievementTest, BadRowsAndBadSavesAreRefusedWithAReason) {
  // A save edited by hand (or damaged) past the target.
  engine::PrefsStore::Instance().SetInt("AchievementInfo_1_1_currentValue", 500);
  // This table is the test's own, not the one in ConfigManager, so OnEnable() is called by hand,
  // with the log capture already running.
  AchievementConfig table;
  table.tableList = {Row(1, AchievementType::ProduceTimes, 50, 0.1f), Row(2, AchievementType::ProduceTimes, 0, 0.1f),
                     Row(1, AchievementType::EarnGold, 5, 0.1f)};
  LogCapture logs;
  table.OnEnable();
  EXPECT_TRUE(logs.Contains(Level::Error, "achievement 2 has the target 0; it is left out"));
  EXPECT_TRUE(logs.Contains(Level::Error, "achievement 1 repeats an earlier ID"));
  // Three rows went in and two remain. Achievement 2 is dropped for its zero target, while the
  // second row with ID 1 is reported but stays in the list.
  ASSERT_EQ(table.tableList.size(), 2u);
  // The constructor reads the saved 500 for achievement 1 in world 1 and brings it down to the
  // target, 50, with a warning.
  AchievementInfo info(table.tableList[0], 1);
  EXPECT_EQ(info.CurrentValue(), 50);
  EXPECT_TRUE(logs.Contains(Level::Warning, "saved progress 500 is outside 0..50"));
}

}  // namespace
