/*
 * Exercises two houses of a world: the trash can, which turns rubbish into gold at a rate set by
 * world, level and boost, and the item house, which rents tools until a stored end time. Both are
 * reached through World(id) and charge the one shared wallet, so SetGold fixes the balance before
 * a purchase is tried. Time moves only through Advance, which makes the remaining times exact to
 * the tick. Restart reloads levels and end times from the save.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "model/character/ItemConfig.h"

namespace {

class HousesTest : public ModelFixture {};

TEST_F(HousesTest, GoldPerPieceByWorldAndLevelDoubledWhileBoosted) {
  struct Case {
    int world, level;
    double plain, boosted;
  };
  // The plain rate is the world number, times 10 at level 2: world 3 pays 3, then 30. The level 1
  // rows come first because a pass only raises the cans.
  const Case cases[] = {{1, 1, 1, 2}, {2, 1, 2, 4}, {3, 1, 3, 6}, {1, 2, 10, 20}, {2, 2, 20, 40}, {3, 2, 30, 60}};
  for (bool boost : {false, true}) {
    LocalSave::Instance().ResetAllData();  // every trash can back at level 1
    if (boost) Buffs().AddBuffTime(Buff::BuffType::Boost, 300);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "world " << c.world << " level " << c.level << " boost " << boost);
      auto& trash = World(c.world).GetTrashCanHouse();
      // Asked by level, so it answers for level 2 while the can is still at 1, and it leaves the
      // boost out.
      EXPECT_EQ(trash.GetLevelConvertGold(c.level), c.plain);
      if (trash.Level() != c.level) trash.LevelUp(true);
      EXPECT_EQ(trash.InitConvertGold(), c.plain);
      EXPECT_EQ(trash.GetConvertGold(), boost ? c.boosted : c.plain);
    }
  }
  // The boosted pass ran last, so world 3 is still at level 2 with the boost on: 30 doubled is 60.
  double before = Wallet().Gold();
  World(3).GetTrashCanHouse().ConvertRubbish();
  EXPECT_EQ(Wallet().Gold() - before, 60);
}

TEST_F(HousesTest, TrashCanLevelsUpOnceForItsPrice) {
  struct Case {
    int world;
    double price;
  };
  // The price is 4000 times the square of the world number: 4000 * 3 * 3 = 36000.
  for (const Case& c : {Case{1, 4000}, Case{2, 16000}, Case{3, 36000}}) {
    SCOPED_TRACE(c.world);
    auto& trash = World(c.world).GetTrashCanHouse();
    EXPECT_EQ(trash.GetLevelUpCost(), c.price);
    SetGold(c.price - 1);
    messages.messages.clear();
    EXPECT_FALSE(trash.LevelUp(false));
    EXPECT_EQ(messages.messages, std::vector<std::string>{"Not much cash"});
    EXPECT_EQ(trash.Level(), 1);
    SetGold(c.price);
    EXPECT_TRUE(trash.LevelUp(false));
    EXPECT_EQ(Wallet().Gold(), 0);
    EXPECT_EQ(trash.Level(), 2);
    // With ample gold, only the level cap can refuse, and it refuses the ad path too.
    SetGold(1e9);
    EXPECT_FALSE(trash.LevelUp(false));
    EXPECT_FALSE(trash.LevelUp(true));
    EXPECT_EQ(Wallet().Gold(), 1e9);
    EXPECT_EQ(trash.Level(), trash.MaxLevel());
  }
}

TEST_F(HousesTest, ADamagedTrashLevelIsKeptToTheLevelsThatExist) {
  // Written straight to the store, past the model; the levels are held to 1..2 when Restart loads
  // them.
  engine::PrefsStore::Instance().SetInt("TrashCanHouse_1_level", 40);
  engine::PrefsStore::Instance().SetInt("TrashCanHouse_2_level", -3);
  Restart();
  EXPECT_EQ(World(1).GetTrashCanHouse().Level(), 2);
  EXPECT_EQ(World(2).GetTrashCanHouse().Level(), 1);
}

TEST_F(HousesTest, RentalsExtendFromTheStoredEndAndTheBestRunningToolIsUsed) {
  auto& items = World(1).GetItemHouse();
  EXPECT_EQ(items.UsingItemID(), 0);
  ASSERT_EQ(items.UsingItemEndTimeDict().size(), 3u);  // tools 1, 2, 3; "no tool" is not rented

  EXPECT_TRUE(items.AddBuffTime(1, 600));
  Advance(100);
  EXPECT_TRUE(items.AddBuffTime(1, 600));  // from the stored end: 1100 s left, not 600
  EXPECT_EQ(items.GetBuffLeftTime(1), 1100 * kSecond);
  EXPECT_TRUE(items.AddBuffTime(2, 300));
  EXPECT_EQ(items.UsingItemID(), 2);
  EXPECT_TRUE(items.IsActive(1));

  Advance(300);  // tool 2 ends; tool 1 takes over without any call
  EXPECT_FALSE(items.IsActive(2));
  EXPECT_EQ(items.UsingItemID(), 1);
  EXPECT_EQ(items.GetBuffLeftTime(2), 0);
  Advance(1);
  EXPECT_EQ(items.GetBuffLeftTime(2), -kSecond);

  // Tool 2 ended 1001 s ago; adding 60 to that stored end would leave it expired at -941 s.
  Advance(1000);  // after an expiry a rental starts from now
  EXPECT_EQ(items.UsingItemID(), 0);
  EXPECT_TRUE(items.AddBuffTime(2, 60));
  EXPECT_EQ(items.GetBuffLeftTime(2), 60 * kSecond);

  // Each world rents on its own, and the end moments survive a restart.
  EXPECT_EQ(World(2).GetItemHouse().UsingItemID(), 0);
  Restart();
  EXPECT_EQ(World(1).GetItemHouse().UsingItemID(), 2);
  EXPECT_EQ(file.Rows().count("ItemHouse_endTimeData_1_2"), 1u);
}

TEST_F(HousesTest, ToolsWithoutRentalAreRefused) {
  auto& items = World(1).GetItemHouse();
  SetGold(1e6);
  // 0 is "no tool"; 9 and -1 match no rentable tool. The wallet is full, so price is not the
  // reason for the refusal.
  for (int id : {0, 9, -1}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(items.AddBuffTime(id, 60));
    EXPECT_FALSE(items.IsActive(id));
    EXPECT_EQ(items.GetBuffLeftTime(id), 0);
    EXPECT_FALSE(items.BuyBuff(id, false));
  }
  EXPECT_EQ(Wallet().Gold(), 1e6);
}

TEST_F(HousesTest, BuyingAToolPaysItsGoldPriceOrWatchesAnAd) {
  const auto& broom = K537_Game::ItemConfig::Item(1);
  // A price of 0 would make the one-short case below start from negative gold.
  ASSERT_GT(broom.GoldPrize, 0);
  auto& items = World(1).GetItemHouse();

  SetGold(broom.GoldPrize - 1);
  EXPECT_FALSE(items.BuyBuff(1, false));
  EXPECT_EQ(messages.messages, std::vector<std::string>{"Not much cash"});
  EXPECT_FALSE(items.IsActive(1));

  SetGold(broom.GoldPrize);
  EXPECT_TRUE(items.BuyBuff(1, false));
  EXPECT_EQ(Wallet().Gold(), 0);
  EXPECT_EQ(items.GetBuffLeftTime(1), static_cast<std::int64_t>(broom.AddTime) * kSecond);

  EXPECT_TRUE(items.BuyBuff(1, true));  // after an ad: free, the ad's time on top
  EXPECT_EQ(Wallet().Gold(), 0);
  EXPECT_EQ(items.GetBuffLeftTime(1), static_cast<std::int64_t>(broom.AddTime + broom.AdAddTime) * kSecond);
}

}  // namespace
