/*
 * Checks the player's gold and diamond balances: adding, comparing with a price, refusing bad
 * amounts, and what events, messages, the ledger and the save then hold. Gold shows as whole coins
 * while fractions are carried until they complete one; diamonds are an int limited at both ends.
 * The save tests put values under the world-zero keys and call Restart to load them again. Event
 * trails and log captures are set up before the calls they judge.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ModelFixture.h"
#include "support/log_capture.h"

namespace {

using K537_Game::PrizeType;
using engine::log::Level;

class WalletTest : public ModelFixture {};

TEST_F(WalletTest, FreshSaveStartsEmptyAndBalancesReachTheFileUnderTheWorldZeroKeys) {
  EXPECT_EQ(Wallet().Gold(), 0);
  EXPECT_EQ(Wallet().Diamond(), 0);
  Wallet().AddGold(12);
  Wallet().AddDiamond(3);
  EndFrame();
  auto rows = file.Rows();
  EXPECT_EQ(rows["Player_Gold_World_0"].value, "12");
  EXPECT_EQ(rows["Player_Diamond_World_0"].value, "3");
  Restart();
  EXPECT_EQ(Wallet().Gold(), 12);
  EXPECT_EQ(Wallet().Diamond(), 3);
}

TEST_F(WalletTest, CheckEnoughCountComparesAndTellsThePlayerOnlyWhenAskedTo) {
  struct Case {
    PrizeType type;
    double count;
    bool showMessage;
    bool enough;
    const char* message;  // nullptr: nothing shown
  };
  const Case cases[] = {
      {PrizeType::Gold, 10, true, true, nullptr},  // equal to the balance is enough
      {PrizeType::Gold, 10.01, true, false, "Not much cash"},
      {PrizeType::Gold, 10.01, false, false, nullptr},
      {PrizeType::Diamond, 4, true, true, nullptr},
      {PrizeType::Diamond, 4.5, true, false, "Not much diamonds"},
      {PrizeType::Diamond, 5, false, false, nullptr},
  };
  SetGold(10);
  Wallet().AddDiamond(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.type) + " " + std::to_string(c.count));
    // The list would otherwise keep a text shown by an earlier row and fail the rows that expect
    // none.
    messages.messages.clear();
    EXPECT_EQ(Wallet().CheckEnoughCount(c.type, c.count, c.showMessage), c.enough);
    if (c.message) EXPECT_EQ(messages.messages, std::vector<std::string>{c.message});
    else EXPECT_TRUE(messages.messages.empty());
  }
}

TEST_F(WalletTest, AtLeastOneGoldMeansAWholeGold) {
  // Half a coin is only carry, so the price of 1 is compared with a balance of 0.
  SetGold(0.5);
  EXPECT_FALSE(Wallet().CheckEnoughCount(PrizeType::Gold, 1, false));
}

TEST_F(WalletTest, TheBalanceHoldsWholeGoldAndCarriesFractionsUntilTheyMakeACoin) {
  struct Step {
    double add;
    double gold;  // the balance after it
    double announced;
  };
  // 10 gold a piece with a +5% bonus, computed the way a multiplier lands in binary.
  const double piece = 10 * 1.05;
  // The running total is 10.5, 21, 21.1, 21.3, 22, 21.5, 18, and the balance is its floor. What is
  // announced is the change in that floor, not the amount added: 0.5 off 22 shows 21 and announces
  // -1, and the half left over makes -3.5 cost only 3 coins.
  const Step steps[] = {
      {piece, 10, 10}, {piece, 21, 11}, {0.1, 21, 0}, {0.2, 21, 0}, {0.7, 22, 1}, {-0.5, 21, -1}, {-3.5, 18, -3},
  };
  EventTrail trail;
  trail.Watch(EventEnum::GetGold);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.add);
    Wallet().AddGold(s.add);
    EXPECT_EQ(Wallet().Gold(), s.gold);
    EXPECT_EQ(trail.gotGold.back(), s.announced);
  }
  // A price equal to the balance shown is always paid.
  EXPECT_TRUE(Wallet().CheckEnoughCount(PrizeType::Gold, Wallet().Gold(), false));
}

// The run report's gold by source comes from here: it must hold exactly the gold that reached the
// balance, carry and refusals included, or its totals would drift from the purse.
TEST_F(WalletTest, TheLedgerCountsTheWholeGoldThatReachedTheBalancePerReason) {
  using K537_Game::GoldChangeType;
  // Sales count 10 + 11 = 21, FlyGold 0 + 0 + 1 = 1, and the two spendings 1 and 3, which leaves
  // 18. The NaN is refused and must add nothing to FlyGold.
  const std::pair<double, GoldChangeType> steps[] = {
      {10 * 1.05, GoldChangeType::SellGoldCan}, {10 * 1.05, GoldChangeType::SellGoldCan},
      {0.1, GoldChangeType::FlyGold},           {0.2, GoldChangeType::FlyGold},
      {0.7, GoldChangeType::FlyGold},           {-0.5, GoldChangeType::WorkLevel},
      {-3.5, GoldChangeType::FactoryUnlock},    {std::nan(""), GoldChangeType::FlyGold},
  };
  LogCapture logs;
  for (const auto& [amount, why] : steps) Wallet().AddGold(amount, why);
  Wallet().AddPrize(PrizeType::Gold, 5, GoldChangeType::TaskReward);
  Wallet().AddPrize(PrizeType::Diamond, 5, GoldChangeType::TaskReward);  // diamonds are not gold
  const PlayerInfo::GoldLedger& ledger = PlayerInfo::PlayerManager::Instance().GoldManager()->Ledger();
  EXPECT_EQ(ledger.Earned(GoldChangeType::SellGoldCan), 21);
  EXPECT_EQ(ledger.Earned(GoldChangeType::FlyGold), 1);
  EXPECT_EQ(ledger.Earned(GoldChangeType::TaskReward), 5);
  EXPECT_EQ(ledger.Spent(GoldChangeType::WorkLevel), 1);
  EXPECT_EQ(ledger.Spent(GoldChangeType::FactoryUnlock), 3);
  EXPECT_EQ(ledger.Earned(GoldChangeType::None), 0);
  EXPECT_EQ(Wallet().Gold(), 23);
  // Earned is 21 + 1 + 5 = 27 and spent 1 + 3 = 4, which gives the 23 of a purse that started
  // empty.
  EXPECT_EQ(ledger.TotalEarned() - ledger.TotalSpent(), Wallet().Gold());
}

TEST_F(WalletTest, AnOldSaveWithAFractionKeepsItAsTheCarry) {
  // Restart loads the overwritten key: 114.9 becomes 114 coins and a carry of 0.9, so 0.1 more
  // completes coin 115.
  engine::PrefsStore::Instance().SetString("Player_Gold_World_0", "114.9");
  Restart();
  EXPECT_EQ(Wallet().Gold(), 114);
  Wallet().AddGold(0.1);
  EXPECT_EQ(Wallet().Gold(), 115);
}

TEST_F(WalletTest, OtherPrizeKindsAreRefusedWithAnErrorAndNoMessage) {
  SetGold(100);
  for (PrizeType type : {PrizeType::Earnings, PrizeType::None}) {
    LogCapture logs;
    EXPECT_FALSE(Wallet().CheckEnoughCount(type, 1, true));
    EXPECT_TRUE(logs.Contains(Level::Error, "没有找到货币类型 prizeType:" + engine::EnumName(type)));
  }
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(WalletTest, AddPrizeAddsGoldExactlyAndEverythingElseAsWholeDiamonds) {
  struct Case {
    PrizeType type;
    double count;
    double gold;
    int diamond;
  };
  const Case cases[] = {
      {PrizeType::Gold, 2, 2, 0},      {PrizeType::Diamond, 2.9, 0, 2},   {PrizeType::Diamond, -2.9, 0, -2},
      {PrizeType::Earnings, 5, 0, 5},      {PrizeType::None, 1.99, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.type) + " " + std::to_string(c.count));
    // Prizes pile up from row to row, so each row is judged by its difference. Diamond fractions
    // are cut towards zero: -2.9 takes 2, where rounding down would take 3.
    double gold = Wallet().Gold();
    int diamond = Wallet().Diamond();
    Wallet().AddPrize(c.type, c.count);
    EXPECT_EQ(Wallet().Gold() - gold, c.gold);
    EXPECT_EQ(Wallet().Diamond() - diamond, c.diamond);
  }
}

TEST_F(WalletTest, EveryAddGoldAnnouncesItsAmountButOnlyARealChangeRaisesGoldChange) {
  EventTrail trail;
  trail.Watch(EventEnum::GoldChange);
  trail.Watch(EventEnum::GetGold);
  Wallet().AddGold(0);
  Wallet().AddGold(-3);  // no lower bound
  // AddGold(0) gives the first GetGold alone. AddGold(-3) raises GoldChange and then GetGold, and
  // that order is part of the check.
  EXPECT_EQ(trail.names, (std::vector<std::string>{"GetGold", "GoldChange", "GetGold"}));
  EXPECT_EQ(trail.gotGold, (std::vector<double>{0, -3}));
  EXPECT_EQ(Wallet().Gold(), -3);
}

TEST_F(WalletTest, AmountsThatAreNotNumbersNeverReachTheBalances) {
  SetGold(50);
  Wallet().AddDiamond(7);
  EventTrail trail;
  trail.Watch(EventEnum::GetGold);
  LogCapture logs;
  // Three bad values through three calls make the 9 errors expected below, one for each refusal.
  for (double bad : {NAN, INFINITY, -INFINITY}) {
    Wallet().AddGold(bad);
    Wallet().AddPrize(PrizeType::Gold, bad);
    Wallet().AddPrize(PrizeType::Diamond, bad);
  }
  EXPECT_EQ(Wallet().Gold(), 50);
  EXPECT_EQ(Wallet().Diamond(), 7);
  EXPECT_TRUE(trail.names.empty());
  EXPECT_EQ(logs.Count(Level::Error), 9);

  // Huge diamond amounts stop at the cap and the end of the range instead of wrapping round.
  constexpr int kCap = PlayerInfo::WorldGoldManager::kMaxDiamond;
  Wallet().AddPrize(PrizeType::Diamond, 1e12);
  EXPECT_EQ(Wallet().Diamond(), kCap);
  Wallet().AddDiamond(5);
  EXPECT_EQ(Wallet().Diamond(), kCap);
  // The amount is cut to the int range first, and the sum is limited afterwards. One huge loss
  // from the cap therefore lands on kCap plus the lowest int, and only the second reaches the
  // bottom.
  Wallet().AddPrize(PrizeType::Diamond, -1e12);
  EXPECT_EQ(Wallet().Diamond(), kCap + std::numeric_limits<int>::min());
  Wallet().AddPrize(PrizeType::Diamond, -1e12);
  EXPECT_EQ(Wallet().Diamond(), std::numeric_limits<int>::min());
}

TEST_F(WalletTest, ASavedGoldThatIsNotANumberStartsFromZero) {
  engine::PrefsStore::Instance().SetString("Player_Gold_World_0", "NaN");
  engine::PrefsStore::Instance().SetInt("Player_Diamond_World_0", 9);
  LogCapture logs;
  Restart();
  EXPECT_TRUE(logs.Contains(Level::Error, "Player_Gold_World_0"));
  EXPECT_EQ(Wallet().Gold(), 0);
  EXPECT_EQ(Wallet().Diamond(), 9);
  // A NaN left in the balance or the carry would survive every later addition and fail every
  // comparison, so affording 3 shows that neither kept it.
  Wallet().AddGold(3);
  EXPECT_TRUE(Wallet().CheckEnoughCount(PrizeType::Gold, 3, false));
}

TEST_F(WalletTest, OwnedBalancesAreReadPastAnotherActiveInterface) {
  auto& players = PlayerInfo::PlayerManager::Instance();
  SetGold(7);
  PlayerInfo::WorldGoldManager other(9);
  other.AddGold(100);
  players.ChangeGoldInfo(&other);
  // GoldInterface() follows whatever ChangeGoldInfo set, while players.Gold() stays with the
  // player's own purse, so reading the wrong one gives 100 instead of 7.
  EXPECT_EQ(&players.GoldInterface(), &other);
  EXPECT_EQ(players.Gold(), 7);
  EXPECT_EQ(players.GoldInterface().Gold(), 100);
}

}  // namespace
