// The spin wheel's day and prizes, on the shipped table and a fresh save, with the clock pinned.
#include "extras/spin/SpinManager.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/config/ConfigManager.h"
#include "extras/spin/SpinConfig.h"
#include "model/ModelFixture.h"
#include "platform/random.h"
#include "support/log_capture.h"

namespace {

using K537_Game::PrizeType;
using K537_Game::SpinManager;

struct Rate : K537_Game::IProduceTimeInterface {
  double perSecond = 3;
  double ProduceSpeedSec() override { return perSecond; }
};

class SpinManagerTest : public ModelFixture {
 protected:
  SpinManagerTest() { Spin().Init(&rate, nullptr); }
  static SpinManager& Spin() { return SpinManager::Instance(); }
  // The next start of the game on the same save.
  void NextRun() {
    Restart();
    Spin().Init(&rate, nullptr);
  }
  void UseSpins(int n) {
    for (int i = 0; i < n; ++i) Spin().UsePlayCount();
  }
  Rate rate;
};

TEST_F(SpinManagerTest, TheCountRefillsOnlyAtTheFirstStartOfANewLocalDay) {
  EXPECT_EQ(Spin().AdPlayCountData(), SpinManager::maxCount);
  UseSpins(7);
  EXPECT_EQ(Spin().AdPlayCountData(), 3);

  // A start later the same day keeps what was used.
  Advance(11 * 3600);  // 23:00
  NextRun();
  EXPECT_EQ(Spin().AdPlayCountData(), 3);

  // A session running past midnight keeps its count until the game starts again.
  Advance(2 * 3600);  // 01:00 the next day
  EXPECT_EQ(Spin().AdPlayCountData(), 3);
  NextRun();
  EXPECT_EQ(Spin().AdPlayCountData(), SpinManager::maxCount);
  EXPECT_EQ(Spin().SpinLastResetTickData(), engine::Clock::NowTicks());

  // Spins used up stay at zero.
  LogCapture logs;
  UseSpins(SpinManager::maxCount + 2);
  EXPECT_EQ(Spin().AdPlayCountData(), 0);
  EXPECT_EQ(logs.Count(engine::log::Level::Warning), 2);
  NextRun();
  EXPECT_EQ(Spin().AdPlayCountData(), 0);
}

// Seven toggles of the clock by a day gave 70 spins; a count of 2147483647 loaded as it was.
TEST_F(SpinManagerTest, ClockTogglesRefillNothingAndASavedCountStaysWithinTheDay) {
  UseSpins(SpinManager::maxCount);
  Advance(86400);
  NextRun();  // the first start on a later day refills, as a real day would
  int spins = Spin().AdPlayCountData();
  UseSpins(SpinManager::maxCount);
  for (int i = 0; i < 7; ++i) {
    Advance(-86400);
    NextRun();
    spins += Spin().AdPlayCountData();
    UseSpins(SpinManager::maxCount);
    Advance(86400);
    NextRun();
    spins += Spin().AdPlayCountData();
    UseSpins(SpinManager::maxCount);
  }
  EXPECT_EQ(spins, SpinManager::maxCount);

  engine::PrefsStore::Instance().SetInt("adPlayCountData", 2147483647);
  LogCapture logs;
  NextRun();
  EXPECT_EQ(Spin().AdPlayCountData(), SpinManager::maxCount);
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "[adPlayCountData]:saved value 2147483647 is out of range (0 to 10)"));
}

TEST_F(SpinManagerTest, AdSpinsLandEvenlyOnTheFirstFiveSegmentsAndReplayWithTheSeed) {
  engine::Random::Seed(42);
  std::array<int, 7> hits{};
  std::vector<int> first;
  for (int i = 0; i < 5000; ++i) {
    const int id = SpinManager::DrawAdRollID();
    ASSERT_GE(id, 1);
    ASSERT_LE(id, 5);
    ++hits[static_cast<std::size_t>(id)];
    if (i < 20) first.push_back(id);
  }
  for (int id = 1; id <= 5; ++id) EXPECT_NEAR(hits[static_cast<std::size_t>(id)], 1000, 120) << "segment " << id;
  EXPECT_EQ(hits[6], 0);

  engine::Random::Seed(42);
  std::vector<int> again;
  for (int i = 0; i < 20; ++i) again.push_back(SpinManager::DrawAdRollID());
  EXPECT_EQ(again, first);
}

TEST_F(SpinManagerTest, EachSegmentPaysItsRowThroughTheWallet) {
  const SpinConfig* table = ConfigManager::GetConfig<SpinConfig>();
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->Validate().empty());
  for (const K537_Game::SpinInfo& row : table->tableList) {
    SCOPED_TRACE("segment " + std::to_string(row.ID));
    const double gold = Wallet().Gold();
    const int diamonds = Wallet().Diamond();
    const auto prize = Spin().GetReward(row.ID);
    ASSERT_TRUE(prize.has_value());
    if (row.RewardEnum == PrizeType::Earnings) {
      EXPECT_DOUBLE_EQ(Wallet().Gold() - gold, 3.0 * row.RewardValue);
      EXPECT_EQ(Wallet().Diamond(), diamonds);
    } else {
      EXPECT_EQ(Wallet().Diamond() - diamonds, row.RewardValue);
      EXPECT_DOUBLE_EQ(Wallet().Gold(), gold);
    }
  }
}

TEST_F(SpinManagerTest, ARowOfAnotherKindOrNoRowPaysNothing) {
  auto* table = ConfigManager::GetConfig<SpinConfig>();
  ASSERT_NE(table, nullptr);
  table->tableList[table->tableDict.at(3)].RewardEnum = PrizeType::Gold;
  const double gold = Wallet().Gold();
  LogCapture logs;
  EXPECT_FALSE(Spin().GetReward(3).has_value());
  // The wheel lands on a missing row again and again (41 lines in 6,000 s): named once.
  for (int landing = 0; landing < 5; ++landing) EXPECT_FALSE(Spin().GetReward(99).has_value());
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "没有找到此值:99"));
  EXPECT_EQ(logs.Count(engine::log::Level::Error), 1);
  EXPECT_DOUBLE_EQ(Wallet().Gold(), gold);
}

}  // namespace
