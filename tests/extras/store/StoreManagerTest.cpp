// The store's offers, purchases and diamond advertisements, on the shipped table and a fresh save,
// with the clock pinned.
#include "extras/store/StoreManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/config/ConfigManager.h"
#include "extras/store/StoreConfig.h"
#include "model/ModelFixture.h"
#include "platform/random.h"
#include "support/log_capture.h"

namespace {

using K537_Game::PrizeType;
using Store::StoreConfigInfo;
using Store::StoreManager;
using Store::StoreType;

// Exercises the store manager on the shipped table and on hand-built rows: listing, the daily
// advertisement count, purchases in diamonds and duration labels. The fixture binds the manager to
// an income of 5 per second, which turns a row's seconds into gold, and NextRun binds it again
// after a restart on the same save. Tests act through Store() and read the outcome from the
// wallet, the boost, the recorded messages or the captured log. A new day takes two steps,
// advancing the pinned clock and then restarting.
struct Rate : K537_Game::IProduceTimeInterface {
  double perSecond = 5;
  double ProduceSpeedSec() override { return perSecond; }
};

// Builds an offer that needs no entry in the table, since Buy and GetDiamondAD take the row
// itself. The ID is the same for every row built here.
StoreConfigInfo Row(StoreType type, int prize, int value, PrizeType currency = PrizeType::Diamond) {
  StoreConfigInfo row;
  row.ID = 90;
  row.StoreType = type;
  row.Prize = prize;
  row.Value = value;
  row.PrizeType = currency;
  return row;
}

class StoreManagerTest : public ModelFixture {
 protected:
  StoreManagerTest() { Store().Init(&rate); }
  static StoreManager& Store() { return StoreManager::Instance(); }
  void NextRun() {
    Restart();
    Store().Init(&rate);
  }
  // Adds the difference to the balance, so the amount may be negative: with 15 diamonds left and 5
  // wanted it adds -10.
  static void SetDiamonds(int n) { Wallet().AddDiamond(n - Wallet().Diamond()); }
  Rate rate;
};

TEST_F(StoreManagerTest, TheShippedOffersAreListedByKindInTableOrder) {
  const Store::StoreConfig* table = ConfigManager::GetConfig<Store::StoreConfig>();
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->Validate().empty());
  for (StoreType type : {StoreType::GetTimeMoney, StoreType::TimeSpeedUp, StoreType::AddDiamondByAdvertising}) {
    std::vector<int> expected;
    for (const StoreConfigInfo& row : table->tableList)
      if (row.StoreType == type) expected.push_back(row.ID);
    EXPECT_EQ(Store().GetStoreList(type), expected) << engine::EnumName(type);
  }
  EXPECT_EQ(Store().GetStoreList(StoreType::AddDiamondByAdvertising).size(), 1u);
  LogCapture logs;
  EXPECT_EQ(Store().GetStoreInfo(999), nullptr);
}

TEST_F(StoreManagerTest, ThreeDiamondAdvertisementsADayPayFiveToNine) {
  engine::Random::Seed(3);
  StoreConfigInfo ad = Row(StoreType::AddDiamondByAdvertising, 0, 0);
  // The upper number is exclusive, so this range pays 5 to 9 and never 10.
  ad.OtherArg = "5;10";
  std::vector<int> seen;
  // Eight days of three advertisements give 24 draws, enough under the fixed seed for the 9
  // checked at the end to turn up.
  for (int day = 0; day < 8; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    EXPECT_EQ(Store().LeftCount(), StoreManager::MaxCount);
    for (int i = 0; i < StoreManager::MaxCount; ++i) {
      const int before = Wallet().Diamond();
      int diamonds = -1;
      ASSERT_TRUE(Store().GetDiamondAD(ad, diamonds));
      EXPECT_EQ(Wallet().Diamond() - before, diamonds);
      seen.push_back(diamonds);
    }
    // Starting from -1 shows that a refused call writes 0 rather than leaving the variable alone.
    int fourth = -1;
    EXPECT_FALSE(Store().GetDiamondAD(ad, fourth));
    EXPECT_EQ(fourth, 0);
    EXPECT_EQ(Store().LeftCount(), 0);
    NextRun();  // later the same day: still none
    EXPECT_EQ(Store().LeftCount(), 0);
    Advance(24 * 3600);
    NextRun();
  }
  for (int d : seen) {
    EXPECT_GE(d, 5);
    EXPECT_LE(d, 9);
  }
  EXPECT_NE(std::find(seen.begin(), seen.end(), 9), seen.end()) << "the top of the range comes out";
}

TEST_F(StoreManagerTest, AnAdvertisementRowWhoseRangeDoesNotReadUsesNoCount) {
  struct Case {
    const char* otherArg;
    std::optional<std::pair<int, int>> range;
  };
  // Spaces around the numbers and a third number are tolerated. A single number, letters or a
  // reversed pair give no range.
  const Case cases[] = {{"5;10", std::pair{5, 10}}, {" 1 ; 3 ", std::pair{1, 3}}, {"5;10;20", std::pair{5, 10}},
                        {"5", std::nullopt},        {"a;b", std::nullopt},         {"10;5", std::nullopt},
                        {"", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(StoreManager::DiamondRange(c.otherArg), c.range) << c.otherArg;

  StoreConfigInfo broken = Row(StoreType::AddDiamondByAdvertising, 0, 0);
  broken.OtherArg = "5,10";
  LogCapture logs;
  int diamonds = -1;
  EXPECT_FALSE(Store().GetDiamondAD(broken, diamonds));
  EXPECT_EQ(diamonds, 0);
  // A row that cannot be read must not cost the player one of the day's advertisements.
  EXPECT_EQ(Store().LeftCount(), StoreManager::MaxCount);
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "not a range"));
}

TEST_F(StoreManagerTest, PurchasesAreRefusedWithoutEnoughDiamondsAndPaidWithThem) {
  struct Case {
    StoreConfigInfo row;
    int diamonds;
    bool bought;
    double gold;  // paid
    const char* message;
  };
  // The second row pays 3600 seconds at 5 gold each, 18000. The fourth takes 10 of 25 diamonds and
  // leaves 15, with no gold paid.
  const Case cases[] = {
      {Row(StoreType::GetTimeMoney, 20, 3600), 19, false, 0, "Not much diamonds"},
      {Row(StoreType::GetTimeMoney, 20, 3600), 20, true, 18000, nullptr},
      {Row(StoreType::TimeSpeedUp, 10, 1800), 9, false, 0, "Not much diamonds"},
      {Row(StoreType::TimeSpeedUp, 10, 1800), 25, true, 0, "purchase succeeds"},
      // Priced in gold, the balance check passes on gold, but the price is diamonds all the same.
      {Row(StoreType::GetTimeMoney, 20, 60, PrizeType::Gold), 5, false, 0, "Not much diamonds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.row.StoreType) + " for " + std::to_string(c.row.Prize) + " with " +
                 std::to_string(c.diamonds));
    SetGold(1000);
    SetDiamonds(c.diamonds);
    // The cases share one fixture, so messages of the previous case would otherwise be compared
    // again.
    messages.messages.clear();
    const std::optional<double> paid = Store().Buy(c.row);
    // Only whether the result holds a value tells bought from refused; a bought boost pays no gold
    // and still holds one.
    EXPECT_EQ(paid.has_value(), c.bought);
    EXPECT_DOUBLE_EQ(Wallet().Gold(), 1000 + c.gold);
    EXPECT_EQ(Wallet().Diamond(), c.bought ? c.diamonds - c.row.Prize : c.diamonds);
    EXPECT_EQ(messages.messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

TEST_F(StoreManagerTest, BoostBoughtWhileItRunsExtendsItFromItsEnd) {
  SetDiamonds(100);
  const std::int64_t now = engine::Clock::NowTicks();
  ASSERT_TRUE(Store().Buy(Row(StoreType::TimeSpeedUp, 10, 1800)));
  Buff::BuffInfo* boost = Buffs().GetBuffInfoByType(Buff::BuffType::Boost);
  ASSERT_NE(boost, nullptr);
  EXPECT_TRUE(boost->IsActive());
  EXPECT_EQ(boost->BuffEndTime(), now + 1800 * engine::Clock::kTicksPerSecond);
  Advance(600);
  ASSERT_TRUE(Store().Buy(Row(StoreType::TimeSpeedUp, 10, 7200)));
  // The second purchase counts from the first one's end: 1800 + 7200 = 9000 seconds after the
  // start, not 600 + 7200 = 7800.
  EXPECT_EQ(boost->BuffEndTime(), now + 9000 * engine::Clock::kTicksPerSecond);
}

TEST_F(StoreManagerTest, DurationsShowInTheirLargestWholeUnit) {
  // The remainder is dropped, not rounded: 90000 seconds are 25 hours and show as one day, 3599 as
  // 59 minutes. Below a minute there is no text, written here as nullptr.
  const std::pair<int, const char*> cases[] = {{7200, "2h"}, {86400, "1d"}, {90000, "1d"}, {172800, "2d"},
                                               {60, "1m"},   {3599, "59m"}, {30, nullptr}, {0, nullptr}};
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(StoreManager::DurationText(seconds), text ? std::optional<std::string>(text) : std::nullopt) << seconds;
}

}  // namespace
