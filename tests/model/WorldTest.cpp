/*
 * Covers how worlds and houses are opened: the state of a new game, the prices, payment in steps,
 * damaged saves, and the events and saved rows that follow. CostGold is the path most tests take:
 * it limits the offer to the rest of the price and to the wallet, moves that gold into
 * ReadyCostGold, unlocks when the price is met and then announces the progress. Event trails are
 * set up before the payment they are to record. Damaged values are written to the prefs before
 * Restart, which makes the model read them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "ModelFixture.h"
#include "support/log_capture.h"

namespace {

using K537_Game::UnlockType;

class WorldTest : public ModelFixture {};

TEST_F(WorldTest, ANewGameOpensWorldOneOnlyWithEveryHouseLockedAndNothingPaid) {
  for (int id = 1; id <= 3; ++id) {
    SCOPED_TRACE(id);
    auto& world = World(id);
    EXPECT_EQ(world.IsUnlock(), id == 1);
    EXPECT_EQ(world.ReadyCostGold(), 0);
    // The casts give the three house classes one common pointer type, without which the braced
    // list has no element type to deduce.
    for (K537_Game::BaseHouse* house : {static_cast<K537_Game::BaseHouse*>(&world.GetEmployHouse()),
                                        static_cast<K537_Game::BaseHouse*>(&world.GetItemHouse()),
                                        static_cast<K537_Game::BaseHouse*>(&world.GetTrashCanHouse())}) {
      EXPECT_FALSE(house->IsUnlock());
      EXPECT_EQ(house->ReadyCostGold(), 0);
    }
    EXPECT_EQ(world.GetTrashCanHouse().Level(), 1);
    for (const auto& worker : world.GetEmployHouse().HireCharacterInfos()) {
      EXPECT_FALSE(worker->IsUnlock());
      EXPECT_EQ(worker->Level(), 1);
    }
  }
  // Ids run from 1 to 3, and an id on either side gives null.
  EXPECT_EQ(Worlds().GetWorldInfoByID(0), nullptr);
  EXPECT_EQ(Worlds().GetWorldInfoByID(4), nullptr);
  EXPECT_EQ(Hero().Level(), 1);
  EXPECT_EQ(Hero().CurrentExp(), 0);
  EXPECT_EQ(Hero().UsingItemID(), 0);
}

TEST_F(WorldTest, UnlockCostsPerWorld) {
  struct Case {
    int world;
    double worldCost, employ, item, trash;
  };
  // Some of these prices return in the payment tests: 325 for world 2, and 100 and 250 for world
  // 1's item house and trash can.
  const Case cases[] = {{1, 130, 25, 100, 250}, {2, 325, 400, 400, 500}, {3, 813, 600, 600, 2250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world);
    auto& world = World(c.world);
    EXPECT_EQ(world.GetUnlockCost(), c.worldCost);
    EXPECT_EQ(world.GetEmployHouse().GetUnlockCost(), c.employ);
    EXPECT_EQ(world.GetItemHouse().GetUnlockCost(), c.item);
    EXPECT_EQ(world.GetTrashCanHouse().GetUnlockCost(), c.trash);
  }
}

TEST_F(WorldTest, PadPaymentStepsTakeWhatIsOfferedCutToTheWallet) {
  struct Case {
    const char* name;
    double paidBefore, wallet, offer;
    double paidAfter, walletAfter;
    bool unlocked;
    std::vector<std::string> events;
  };
  const std::string progress = "RefreshWorldCostProgress(2,UnlockWorld)";
  // What is taken is the smallest of the offer, the wallet and the rest of the price. With 300 of
  // 325 paid, an offer of 100 takes 25 and leaves 975. When nothing can be taken no event is
  // raised, not even the progress one.
  const Case cases[] = {
      {"a step", 0, 1000, 40, 40, 960, false, {"GoldChange", "GetGold", progress}},
      {"exact take of the rest", 300, 1000, 100, 325, 975, true, {"GoldChange", "GetGold", "UnlockWorld", progress}},
      {"offer cut to the wallet", 0, 30, 100, 30, 0, false, {"GoldChange", "GetGold", progress}},
      {"wallet exactly the rest", 320, 5, 100, 325, 0, true, {"GoldChange", "GetGold", "UnlockWorld", progress}},
      {"under one gold", 0, 0.5, 100, 0, 0, false, {}},  // half a coin is carried, not held
      {"a negative offer", 100, 1000, -50, 100, 1000, false, {}},
      {"a zero offer", 100, 1000, 0, 100, 1000, false, {}},
      {"an offer that is not a number", 100, 1000, NAN, 100, 1000, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have opened world 2, and an open world takes no payment, so each case
    // starts from an empty save.
    LocalSave::Instance().ResetAllData();
    auto& world = World(2);
    // The earlier payment goes through CostGold too, from a wallet holding exactly that sum, so
    // the case starts from a state the model reached itself.
    if (c.paidBefore > 0) {
      SetGold(c.paidBefore);
      world.CostGold(c.paidBefore);
    }
    SetGold(c.wallet);
    // Created after the set-up, whose own payment raises the same events.
    EventTrail trail;
    for (EventEnum kind : {EventEnum::GoldChange, EventEnum::GetGold, EventEnum::UnlockWorld,
                           EventEnum::RefreshWorldCostProgress})
      trail.Watch(kind);
    world.CostGold(c.offer);
    EXPECT_EQ(world.ReadyCostGold(), c.paidAfter);
    EXPECT_EQ(Wallet().Gold(), c.walletAfter);
    EXPECT_EQ(world.IsUnlock(), c.unlocked);
    EXPECT_EQ(trail.names, c.events);
  }
}

TEST_F(WorldTest, AnOpenWorldTakesNoMorePayment) {
  SetGold(1000);
  EventTrail trail;
  trail.Watch(EventEnum::RefreshWorldCostProgress);
  // World 1 is open from the start, so even a full wallet pays nothing and no progress is
  // announced.
  World(1).CostGold(100);
  EXPECT_EQ(Wallet().Gold(), 1000);
  EXPECT_TRUE(trail.names.empty());
}

TEST_F(WorldTest, ADamagedPaidAmountAboveTheCostIsNoRefund) {
  // 500 is above the price of 325, which would make the rest -175. The world opens, but that
  // difference must not flow into the wallet.
  engine::PrefsStore::Instance().SetString("K537_Game_WorldInfo_2_unlockReadyCostGold", "500");
  Restart();
  SetGold(10);
  World(2).CostGold(10);
  EXPECT_TRUE(World(2).IsUnlock());
  EXPECT_EQ(Wallet().Gold(), 10);
}

TEST_F(WorldTest, ADamagedPaidAmountBelowZeroOrNotANumberStartsFromNothing) {
  engine::PrefsStore::Instance().SetString("K537_Game_WorldInfo_2_unlockReadyCostGold", "NaN");
  // If -300 were kept, the item house would cost 400 in all instead of 100, and the final balance
  // would show it.
  engine::PrefsStore::Instance().SetString("house_ItemHouse_1_unlockReadyCostGold", "-300");
  LogCapture logs;
  Restart();
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "K537_Game_WorldInfo_2_unlockReadyCostGold"));
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "house_ItemHouse_1_unlockReadyCostGold"));
  auto& world = World(2);
  auto& items = World(1).GetItemHouse();
  EXPECT_EQ(world.ReadyCostGold(), 0);
  EXPECT_EQ(items.ReadyCostGold(), 0);
  SetGold(1000);
  world.CostGold(1000);
  items.CostGold(1000);
  EXPECT_TRUE(world.IsUnlock());
  EXPECT_TRUE(items.IsUnlock());
  // Each offer of 1000 is cut to the full price, 325 and then 100, which leaves 575.
  EXPECT_EQ(Wallet().Gold(), 1000 - 325 - 100);
}

TEST_F(WorldTest, HousePadsUnlockAnnounceThemselvesAndTheirKind) {
  SetGold(1000);
  EventTrail trail;
  trail.Watch(EventEnum::UnlockHouse);
  trail.Watch(EventEnum::RefreshHouseCostProgress);
  auto& trash = World(1).GetTrashCanHouse();
  // The price is 250, so the first call takes 200 and the second only the missing 50. The third
  // finds the house open and raises no event.
  trash.CostGold(200);
  trash.CostGold(200);
  trash.CostGold(200);  // already open: nothing
  EXPECT_TRUE(trash.IsUnlock());
  EXPECT_EQ(trash.ReadyCostGold(), 250);
  EXPECT_EQ(Wallet().Gold(), 750);
  EXPECT_EQ(trail.names, (std::vector<std::string>{"RefreshHouseCostProgress(1,UnlockTrash)", "UnlockHouse",
                                                   "RefreshHouseCostProgress(1,UnlockTrash)"}));
  World(3).GetEmployHouse().CostGold(1);
  EXPECT_EQ(trail.names.back(), "RefreshHouseCostProgress(3,UnlockHire)");
  // The rows are read after the frame has ended, when the changes are in the file.
  EndFrame();
  EXPECT_EQ(file.Rows()["house_TrashCanHouse_1_isUnlock"].value, "1");
  EXPECT_EQ(file.Rows()["house_EmployHouse_3_unlockReadyCostGold"].value, "1");
}

TEST_F(WorldTest, StartingAWorldUnlockSendsItsDesignEventOnce) {
  World(2).StartUnlock();
  // The world is open by now, so this call must not add a second line.
  World(2).StartUnlock();
  // Read without an EndFrame, so the line has to be in the file by the time StartUnlock returns.
  std::ifstream in(file.path() + ".analytics.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // An assertion and not an expectation, because lines[0] is read next and would not exist in an
  // empty list.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"name\":\"FactoryUnlock:0002\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("\"type\":\"design\""), std::string::npos) << lines[0];
}

TEST_F(WorldTest, TheCurrentWorldIsTheHighestOpenOne) {
  EXPECT_EQ(Worlds().CurrentUnlockWorldInfo(), &World(1));
  // World 2 stays locked, so the answer is the highest open id and not the end of an unbroken run
  // from world 1.
  World(3).StartUnlock();
  EXPECT_EQ(Worlds().CurrentUnlockWorldInfo(), &World(3));
}

TEST_F(WorldTest, FlyingRewardAnswers) {
  using FlyGold::FlyRewardType;
  struct Case {
    FlyRewardType type;
    float time, ratio;
  };
  // The ratios 2 and 0.5 are exact in binary, so the floats can be compared with EXPECT_EQ. A kind
  // with a time may still have no ratio, such as Coin with 300 and 0.
  const Case cases[] = {{FlyRewardType::None, 0, 0},        {FlyRewardType::Coin, 300, 0},
                        {FlyRewardType::AutoCollect, 0, 0}, {FlyRewardType::Boost, 300, 2},
                        {FlyRewardType::Speed, 300, 0.5f},  {FlyRewardType::AddItem, 0, 0},
                        {FlyRewardType::AddCapacity, 300, 0}};
  EXPECT_TRUE(Worlds().IsFlyStart());
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.type));
    EXPECT_EQ(Worlds().GetFlyBuffTime(c.type), c.time);
    EXPECT_EQ(Worlds().GetFlyRatio(c.type), c.ratio);
  }
}

}  // namespace
