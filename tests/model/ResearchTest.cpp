/*
 * Checks research upgrades at three depths: a single ResearchInfo built from a hand-made row, the
 * ResearchManager over the shipped table, and the Validate checks of the research and item tables.
 * A row gives the starting price, the growth per level, the currency and the top level;
 * ResearchInfo combines these with a saved level to price the next step and to give the current
 * value. Paid level-ups draw on the fixture's wallet, while LevelUp(true) stands for a watched ad.
 * The fixture's boot does not start the manager, so the test that needs it calls Init itself.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "model/character/ItemConfig.h"
#include "model/research/ResearchConfig.h"
#include "model/research/ResearchInfo.h"
#include "model/research/ResearchManager.h"
#include "support/log_capture.h"

namespace {

using K537_Game::PrizeType;
using Research::ResearchConfigInfo;
using Research::UpgradeType;
using engine::log::Level;

// Builds a row without the shipped table, so the expected prices stay fixed when the configuration
// changes. Title and Desc are translation keys made from the kind's name, which GetTitle and
// GetDesc turn into player text.
ResearchConfigInfo Row(UpgradeType type, double initCost, float rate, PrizeType currency, int maxLevel = 5,
                       float profit = 0.05f) {
  ResearchConfigInfo row;
  row.ResearchType = type;
  row.InitCost = initCost;
  row.Rate = rate;
  row.PrizeCost = currency;
  row.MaxLevel = maxLevel;
  row.Profit = profit;
  row.Title = "Research_" + engine::EnumName(type) + "_Title";
  row.Desc = "Research_" + engine::EnumName(type) + "_Desc";
  return row;
}

class ResearchTest : public ModelFixture {};

TEST_F(ResearchTest, PriceAndValueGrowLinearlyWithTheLevel) {
  ResearchConfigInfo row = Row(UpgradeType::FreeGold, 100, 50, PrizeType::Gold, 5, 0.05f);
  Research::ResearchInfo info(row);
  SetGold(1000);
  // Price is InitCost + level * Rate and value is level * Profit: at level 3, 100 + 3 * 50 = 250
  // and 3 * 0.05 = 0.15.
  const std::pair<double, float> byLevel[] = {{100, 0}, {150, 0.05f}, {200, 0.1f}, {250, 0.15f}};
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(info.Level(), level);
    EXPECT_EQ(info.GetLevelUpCost(), byLevel[level].first);
    EXPECT_FLOAT_EQ(info.GetCurrentValue(), byLevel[level].second);
    // The last round only reads level 3, so three steps are paid for and the saved level is 3.
    if (level < 3) {
      EXPECT_TRUE(info.LevelUp(false));
    }
  }
  EXPECT_EQ(Wallet().Gold(), 1000 - 100 - 150 - 200);
  EndFrame();
  EXPECT_EQ(file.Rows()["ResearchInfo_FreeGold"].value, "3");
}

TEST_F(ResearchTest, AtTheTopLevelThePlayerIsToldEvenAfterAnAd) {
  // With a top level of 1, a single ad reaches it.
  ResearchConfigInfo row = Row(UpgradeType::ProductPrize, 10, 1, PrizeType::Gold, 1);
  Research::ResearchInfo info(row);
  EXPECT_TRUE(info.LevelUp(true));
  EXPECT_TRUE(info.CheckMaxLevel());
  SetGold(1000);
  EXPECT_FALSE(info.LevelUp(true));
  EXPECT_FALSE(info.LevelUp(false));
  // One message for the ad attempt and one for the paid attempt.
  EXPECT_EQ(messages.messages, std::vector<std::string>(2, "Already at max level"));
  EXPECT_EQ(Wallet().Gold(), 1000);
}

TEST_F(ResearchTest, AShortWalletRefusesSilentlyAndDiamondPricesAreTakenWhole) {
  // The balance is compared with the full 12.7, but the charge drops the fraction and takes 12.
  ResearchConfigInfo row = Row(UpgradeType::UpgradeCost, 12.7, 1, PrizeType::Diamond);
  Research::ResearchInfo info(row);
  Wallet().AddDiamond(12);
  EXPECT_FALSE(info.LevelUp(false));  // 12 < 12.7
  // Unlike the trash can, a refused research step sends the player no message.
  EXPECT_TRUE(messages.messages.empty());
  Wallet().AddDiamond(1);
  EXPECT_TRUE(info.LevelUp(false));
  EXPECT_EQ(Wallet().Diamond(), 1);  // 13 - 12
}

TEST_F(ResearchTest, ASavedLevelBelowZeroStartsAtZeroAndPaysTheFirstPrice) {
  engine::PrefsStore::Instance().SetInt("ResearchInfo_FreeGold", -3);
  Restart();
  // Capturing starts after Restart, so the error has to come from building the ResearchInfo below,
  // which is where the saved level is read.
  LogCapture logs;
  ResearchConfigInfo row = Row(UpgradeType::FreeGold, 100, 50, PrizeType::Gold);
  Research::ResearchInfo info(row);
  EXPECT_TRUE(logs.Contains(Level::Error, "ResearchInfo_FreeGold"));
  // A level of -3 taken as it was would give a price of 100 - 3 * 50 = -50.
  EXPECT_EQ(info.Level(), 0);
  SetGold(100);
  EXPECT_TRUE(info.LevelUp(false));
  EXPECT_EQ(Wallet().Gold(), 0);
}

TEST_F(ResearchTest, DescriptionsShowTheValuePerLevel) {
  ResearchConfigInfo percent = Row(UpgradeType::ProductPrize, 1, 1, PrizeType::Gold, 5, 0.05f);
  ResearchConfigInfo minutes = Row(UpgradeType::SpeedTime, 1, 1, PrizeType::Gold, 5, 2);
  // Both are at level 0, where the current value is 0, so the text comes from Profit itself: 0.05
  // shown as a percentage, 2 as minutes.
  EXPECT_EQ(Research::ResearchInfo(percent).GetDesc(), "Each piece pays 5% more");
  EXPECT_EQ(Research::ResearchInfo(minutes).GetDesc(), "Speed boost lasts 2 min");
  EXPECT_EQ(Research::ResearchInfo(percent).GetTitle(), "Rubbish Value");
}

TEST_F(ResearchTest, TheManagerListsTheShippedRowsAndReportsTheLastOfAKind) {
  auto& manager = Research::ResearchManager::Instance();
  manager.Init();
  const auto* table = ConfigManager::GetConfig<Research::ResearchConfig>();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(manager.ResearchList().size(), table->tableList.size());
  EXPECT_EQ(manager.GetAddition(UpgradeType::FreeGold), 0);
  EXPECT_EQ(manager.GetAddition(UpgradeType::None), 0);  // no row of the kind
  // Enough of both currencies that no shipped first price can be the reason for a refusal.
  SetGold(1e9);
  Wallet().AddDiamond(1000);
  for (const auto& info : manager.ResearchList()) {
    SCOPED_TRACE(engine::EnumName(info->Type()));
    EXPECT_TRUE(info->LevelUp(false));
    EXPECT_FLOAT_EQ(manager.GetAddition(info->Type()), info->GetCurrentValue());
    EXPECT_TRUE(static_cast<bool>(info->GetSprite()));
    EXPECT_EQ(info->GetTitle().find("Research_"), std::string::npos) << "untranslated title";
  }
  EXPECT_NE(table->GetConfigInfoByKey(UpgradeType::FreeGold), nullptr);
  // Starts after the successful lookup, so the error belongs to the kind that has no row.
  LogCapture logs;
  EXPECT_EQ(table->GetConfigInfoByKey(UpgradeType::ValuablesApple), nullptr);
  EXPECT_TRUE(logs.Contains(Level::Error, "Research.ResearchConfig:没有找到此值:ValuablesApple"));
}

TEST_F(ResearchTest, ShippedTablesPassTheirChecksAndBadRowsAreNamed) {
  // Comparing with an empty list, not just its size, makes a failure print the offending lines.
  EXPECT_EQ(ConfigManager::GetConfig<Research::ResearchConfig>()->Validate(), std::vector<std::string>{});
  EXPECT_EQ(ConfigManager::GetConfig<K537_Game::ItemConfig>()->Validate(), std::vector<std::string>{});

  Research::ResearchConfig research;
  // Each row carries one fault; the repeat is reported on the later row, and rows count from 0.
  research.tableList = {Row(UpgradeType::FreeGold, 1, 1, PrizeType::Earnings),
                        Row(UpgradeType::FreeGold, 1, 1, PrizeType::Diamond)};
  EXPECT_EQ(research.Validate(), (std::vector<std::string>{
                                     "row 0: FreeGold is priced in Earnings; research is paid in Gold or Diamond",
                                     "row 1: FreeGold repeats an earlier row"}));

  K537_Game::ItemConfig items;
  items.tableList.resize(3);
  // None of the three IDs is 0, which brings up the table-wide line that follows the row lines.
  items.tableList[0].ItemID = 1;
  items.tableList[0].PrizeType = PrizeType::Diamond;
  items.tableList[1].ItemID = 2;
  items.tableList[2].ItemID = 2;
  EXPECT_EQ(items.Validate(), (std::vector<std::string>{
                                  "row 0: ItemID 1 is priced in Diamond; tools are rented for gold only",
                                  "row 2: ItemID 2 repeats an earlier row and is ignored",
                                  "no row with ItemID 0 (no tool)"}));
}

}  // namespace
