/*
 * Pins the numbers of the hero and the hired workers: experience, bag size, speed, tool rentals,
 * costs and gold per second. Saved states are set up by writing the preference keys and calling
 * Restart, which makes the model load them as it would at a start. Time passes only through
 * Advance, so rental ends can be compared exactly. Many expected values combine level, tool, buff
 * and world, and the tables of cases vary these to show which parts add and which multiply.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "ModelFixture.h"
#include "model/character/ItemConfig.h"
#include "support/log_capture.h"

namespace {

using Buff::BuffType;
using K537_Game::HeroInfo;
using K537_Game::ItemConfig;


class CharactersTest : public ModelFixture {};

TEST(HeroExperienceTest, LevelNeedsInTheGamesOwnOrderOfOperations) {
  // The pairs 10/11 and 20/21 sit on either side of a jump. Levels 1 to 10 rise by 5 each, 50 + 9
  // x 5 = 95, but level 11 needs 111 where the same step would give 100.
  const std::pair<int, std::int64_t> cases[] = {{1, 50},   {2, 55},   {10, 95},   {11, 111},  {20, 165},
                                                {21, 192}, {50, 495}, {71, 898},  {100, 1445}, {999, 103941}};
  for (auto [level, need] : cases) EXPECT_EQ(HeroInfo::UpLevelExp(level), need) << "level " << level;
}

TEST_F(CharactersTest, TheFiftiethPieceRaisesTheLevelAndLeavesNoExperience) {
  EventTrail trail;
  trail.Watch(EventEnum::ClientCharacterLevelUp);
  for (int i = 0; i < 49; ++i) Hero().GetRubbish(1);
  EXPECT_EQ(Hero().Level(), 1);
  EXPECT_EQ(Hero().CurrentExp(), 49);
  Hero().GetRubbish(1);
  EXPECT_EQ(Hero().Level(), 2);
  EXPECT_EQ(Hero().CurrentExp(), 0);
  EXPECT_EQ(Hero().UpLevelExp(), 55);
  EXPECT_EQ(trail.names, std::vector<std::string>{"ClientCharacterLevelUp"});
  // The count passes the capacity of 30 that a level 1 hero has: GetRubbish does not stop at a
  // full bag, so a caller that wants the limit has to check it.
  EXPECT_EQ(Hero().BagRubbishCount(), 50);
  Restart();  // level and experience persist, the bag does not
  EXPECT_EQ(Hero().Level(), 2);
  EXPECT_EQ(Hero().BagRubbishCount(), 0);
}

TEST_F(CharactersTest, AtTheTopLevelTheRequirementIsStillTaken) {
  engine::PrefsStore::Instance().SetInt("ClientCharacterInfo_level", 999);
  // One short of the 103941 that level 999 needs, so a single piece meets the requirement. It is
  // subtracted, leaving 0, while the level stays and no event is sent.
  engine::PrefsStore::Instance().SetString("ClientCharacterInfo_expData", "103940");
  Restart();
  EventTrail trail;
  trail.Watch(EventEnum::ClientCharacterLevelUp);
  Hero().GetRubbish(1);
  EXPECT_EQ(Hero().Level(), 999);
  EXPECT_EQ(Hero().CurrentExp(), 0);
  EXPECT_TRUE(trail.names.empty());
}

TEST_F(CharactersTest, ADamagedHeroLevelIsKeptToTheLevelsThatExist) {
  const std::pair<int, int> cases[] = {{0, 1}, {-4, 1}, {1000, 999}, {2147483647, 999}};
  for (auto [saved, level] : cases) {
    SCOPED_TRACE(saved);
    EndFrame();  // the last run's correction is written first, then the damage
    engine::PrefsStore::Instance().SetInt("ClientCharacterInfo_level", saved);
    // The capture starts before Restart because the damaged level is reported while the model
    // loads.
    LogCapture logs;
    Restart();
    EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "ClientCharacterInfo_level"));
    EXPECT_EQ(Hero().Level(), level);
    EXPECT_EQ(Hero().BagCapacity(), HeroInfo::GetLevelCapacity(level));
  }
}

TEST_F(CharactersTest, BagsHandOutTheOldestPieceFirst) {
  for (int kind : {4, 7, 5}) Hero().GetRubbish(kind);
  int kind = -1;
  std::vector<int> out;
  while (Hero().ConvertRubbish(kind)) out.push_back(kind);
  EXPECT_EQ(out, (std::vector<int>{4, 7, 5}));
  // The call that finds the bag empty sets the kind to 0 instead of leaving the last piece's 5 in
  // it.
  EXPECT_EQ(kind, 0);
}

TEST_F(CharactersTest, HeroCapacityAndSpeedWithBuffsAndTools) {
  ToolTimes times;
  times.seconds = {{1, 600}, {2, 600}, {3, 600}};
  K537_Game::IModelScene::Register(&times);
  const int noTool = ItemConfig::Item(0).Capacity;
  struct Case {
    int level, tool;
    bool capacityBuff, speedBuff;
    int capacity;
    float speed;
  };
  // Without a tool, nine levels add 27 to the bag, 30 to 57, and the capacity buff doubles the
  // result to 114. The speed buff adds half of the base speed: 2 x (1 + 0.5) = 3.
  std::vector<Case> cases = {{1, 0, false, false, 30, 2.0f}, {1, 0, true, false, 60, 2.0f},
                             {10, 0, false, false, 57, 2.0f}, {10, 0, true, false, 114, 2.0f},
                             {1, 0, false, true, 30, 3.0f}};
  for (int tool : {1, 2, 3}) {
    const auto& row = ItemConfig::Item(tool);
    cases.push_back({1, tool, false, false, row.Capacity + 30 - noTool, (row.MoveSpeedRatio + 1) * 2});
    // The buff doubles only the hero's own 57; the tool's gain over no tool is added once, after
    // the doubling. For speed, the buff's 0.5 and the tool's ratio are summed before the
    // multiplication by 2, not applied one after the other.
    cases.push_back({10, tool, true, true, row.Capacity + 114 - noTool, (0.5f + row.MoveSpeedRatio + 1) * 2});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " tool " << c.tool << " buffs " << c.capacityBuff
                                    << c.speedBuff);
    // The cases share one save, so it is emptied first; otherwise a tool or buff from the case
    // before would still be running.
    LocalSave::Instance().ResetAllData();
    engine::PrefsStore::Instance().SetInt("ClientCharacterInfo_level", c.level);  // as a saved game has it
    Restart();
    K537_Game::IModelScene::Register(&times);
    if (c.tool) Hero().ChangeItem(c.tool);
    if (c.capacityBuff) Buffs().AddBuffTime(BuffType::Capacity, 300);
    if (c.speedBuff) Buffs().AddBuffTime(BuffType::Speed, 300);
    EXPECT_EQ(Hero().UsingItemID(), c.tool);
    EXPECT_EQ(Hero().BagCapacity(), c.capacity);
    EXPECT_FLOAT_EQ(Hero().MoveSpeed(), c.speed);
  }
}

TEST_F(CharactersTest, HeroRentalsAddUpFromTheStoredEndAndRunOut) {
  ToolTimes times;
  times.seconds = {{2, 600}, {3, 600}};
  K537_Game::IModelScene::Register(&times);
  Hero().ChangeItem(2);
  Advance(100);
  Hero().ChangeItem(3);  // switches the tool and keeps the remaining time
  EXPECT_EQ(Hero().UsingItemID(), 3);
  // 600 s less the 100 s used, plus 600 s for the second tool.
  EXPECT_EQ(Hero().LeftTime(), 1100 * kSecond);
  Advance(1100);
  EXPECT_EQ(Hero().UsingItemID(), 0);
  EXPECT_EQ(Hero().LeftTime(), 0);
  Advance(5);
  // The time left is not held at zero: it goes negative once the rental is over, so callers must
  // compare with zero and not test for equality.
  EXPECT_EQ(Hero().LeftTime(), -5 * kSecond);

  Hero().ChangeItem(7);  // no template for it: nothing changes
  EXPECT_EQ(Hero().UsingItemID(), 0);
}

TEST_F(CharactersTest, ARentedToolThatLostItsItemRowCountsAsNoTool) {
  engine::PrefsStore::Instance().SetInt("ClientCharacterInfo_usingItemData", 9);
  // The rental still has 600 s to run, so falling back to no tool can only come from the missing
  // row and not from expiry.
  engine::PrefsStore::Instance().SetString("ClientCharacterInfo_itemEndTimeData",
                                           std::to_string(engine::Clock::NowTicks() + 600 * kSecond));
  LogCapture logs;
  Restart();
  EXPECT_EQ(Hero().UsingItemID(), 0);
  EXPECT_EQ(Hero().BagCapacity(), 30);
  EXPECT_FLOAT_EQ(Hero().MoveSpeed(), 2.0f);
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "saved value 9 is not a tool of the item table; using 0"));
}

TEST_F(CharactersTest, WorkerCostsAndNumbers) {
  struct Case {
    int world, level;
    double unlock, levelUp;
  };
  // The level-up cost is the unlock cost x 1.1 to the power of the level, in whole gold: 100 x
  // 1.1^3 = 133.1 gives 133. The unlock cost doubles with each of the three worlds. World 1's rows
  // must stay in rising level order, because they share one worker and LevelUp only goes up.
  const Case cases[] = {{1, 1, 100, 110}, {1, 2, 100, 121}, {1, 3, 100, 133}, {1, 10, 100, 259},
                        {2, 1, 200, 220}, {3, 1, 400, 440}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "world " << c.world << " level " << c.level);
    auto* worker = World(c.world).GetEmployHouse().GetHireCharacterInfoByID(0);
    while (worker->Level() < c.level) worker->LevelUp(true);
    EXPECT_EQ(worker->GetUnlockCost(), c.unlock);
    EXPECT_EQ(worker->GetLevelUpCost(), c.levelUp);
  }
  // An id without a worker is answered with null, so callers must check before they use the
  // result.
  EXPECT_EQ(World(1).GetEmployHouse().GetHireCharacterInfoByID(4), nullptr);
  EXPECT_EQ(K537_Game::HireCharacterInfo::CharacterName[2], "William");
}

TEST_F(CharactersTest, WorkerSpeedAndCapacityFollowLevelBuffAndTheHousesTool) {
  auto& house = World(1).GetItemHouse();
  auto* worker = World(1).GetEmployHouse().GetHireCharacterInfoByID(1);
  for (int i = 1; i < 6; ++i) worker->LevelUp(true);  // level 6
  const auto& none = ItemConfig::Item(0);
  const auto& cart = ItemConfig::Item(3);
  EXPECT_FLOAT_EQ(worker->GetAddPercentage(), 0.1f);
  EXPECT_FLOAT_EQ(worker->MoveSpeed(), (0.1f + none.MoveSpeedRatio + 1) * 2);
  EXPECT_EQ(worker->BagCapacity(), none.Capacity + 6);
  house.AddBuffTime(3, 60);
  Buffs().AddBuffTime(BuffType::Speed, 60);
  // Level, buff and tool shares are summed before the base speed multiplies them. The worker uses
  // the house's tool as soon as its time is added, without a call on the worker itself.
  EXPECT_FLOAT_EQ(worker->MoveSpeed(), (0.1f + 0.5f + cart.MoveSpeedRatio + 1) * 2);
  // Asking for tool 0 gives the speed without a tool even while the cart is in use; level and buff
  // still count.
  EXPECT_FLOAT_EQ(worker->GetMoveSpeed(0), (0.1f + 0.5f + none.MoveSpeedRatio + 1) * 2);
  EXPECT_EQ(worker->BagCapacity(), cart.Capacity + 6);
}

TEST_F(CharactersTest, HiringAndLevellingPayGoldUnlessAnAdPaid) {
  auto* worker = World(2).GetEmployHouse().GetHireCharacterInfoByID(3);
  SetGold(199);
  EXPECT_FALSE(worker->UnlockWork(false));
  EXPECT_EQ(messages.messages, std::vector<std::string>{"Not much cash"});
  SetGold(200);
  EXPECT_TRUE(worker->UnlockWork(false));
  EXPECT_EQ(Wallet().Gold(), 0);
  SetGold(1000);
  EXPECT_FALSE(worker->UnlockWork(false));  // already hired: nothing charged, with or without an ad
  EXPECT_FALSE(worker->UnlockWork(true));
  EXPECT_EQ(Wallet().Gold(), 1000);
  EXPECT_TRUE(worker->LevelUp(false));
  // Levelling from 1 in world 2 costs 220, so 1000 falls to 780; the next level is paid by the ad
  // and leaves the gold alone.
  EXPECT_EQ(Wallet().Gold(), 780);
  EXPECT_TRUE(worker->LevelUp(true));
  EXPECT_EQ(Wallet().Gold(), 780);
  EXPECT_EQ(worker->Level(), 3);
  Restart();
  // The worker is looked up again after Restart, so that the checks read the reloaded model.
  worker = World(2).GetEmployHouse().GetHireCharacterInfoByID(3);
  EXPECT_TRUE(worker->IsUnlock());
  EXPECT_EQ(worker->Level(), 3);
}

TEST_F(CharactersTest, ProductionRateOfTheHeroAndTheHiredWorkers) {
  // Hero alone, world 1 at trash level 1: level x 1 gold x 2.
  EXPECT_EQ(Worlds().ProduceSpeedSec(), 2);
  EXPECT_EQ(World(1).ProduceSpeedSec(), 0);  // all workers locked
  auto& employ = World(1).GetEmployHouse();
  employ.GetHireCharacterInfoByID(0)->UnlockWork(true);
  employ.GetHireCharacterInfoByID(2)->UnlockWork(true);
  employ.GetHireCharacterInfoByID(2)->LevelUp(true);  // levels 1 and 2
  // Only hired workers count, each with level x gold a piece x 2: (1 + 2) x 1 x 2 = 6. The hero's
  // 2 make the total 8.
  EXPECT_EQ(World(1).ProduceSpeedSec(), 6);
  EXPECT_EQ(Worlds().ProduceSpeedSec(), 8);

  World(1).GetTrashCanHouse().LevelUp(true);  // 10 gold a piece
  // The better can raises everyone in world 1: 60 from the workers and 20 from the hero.
  EXPECT_EQ(Worlds().ProduceSpeedSec(), 80);

  // World 2 open: the hero earns at its rate; world 1's workers keep theirs. The boost is not counted.
  World(2).StartUnlock();
  World(2).GetEmployHouse().GetHireCharacterInfoByID(1)->UnlockWork(true);
  Buffs().AddBuffTime(BuffType::Boost, 300);
  EXPECT_EQ(World(2).ProduceSpeedSec(), 4);
  // The hero's rate falls from 20 to 4, since it follows world 2, whose level 1 can pays 2 gold a
  // piece: 1 x 2 x 2.
  EXPECT_EQ(Hero().ProduceSpeedSec(), 4);
  EXPECT_EQ(Worlds().ProduceSpeedSec(), 4 + 60 + 4);
}

}  // namespace
