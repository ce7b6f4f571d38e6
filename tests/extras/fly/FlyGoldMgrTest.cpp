// The flying-reward scheduler as the game runs it: game time advances by stepping the headless loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extras/fly/FlyGoldMgr.h"
#include "extras/fly/FlyTestWorld.h"
#include "goals/guide/GuideManager.h"
#include "model/buff/BuffManager.h"
#include "platform/clock.h"
#include "platform/enum_names.h"
#include "support/headless_game.h"
#include "support/log_capture.h"

namespace {

using Buff::BuffType;
using FlyGold::FlyGoldMgr;
using FlyGold::FlyRewardType;

// Frames per second of game time, used to turn seconds into frame counts; 59.5 s becomes 3570
// frames.
constexpr int kFps = 60;

// Boots a game, then calls Init again so that the manager takes its answers from the test's world
// instead of the booted one. The manager is a singleton, so a test that starts another game or
// calls Init changes what Mgr() works with from then on.
class FlyGoldMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start();
    game.Frames(12);  // in play
    Init({FlyRewardType::Boost, FlyRewardType::Coin, FlyRewardType::Speed, FlyRewardType::AddCapacity});
  }
  // The clock offset is global and would otherwise carry over into later tests.
  void TearDown() override { engine::Clock::ResetForTests(); }
  // The world is passed twice because it plays two roles: it answers the questions about offers
  // and it supplies the production rate.
  void Init(std::vector<FlyRewardType> types) { Mgr().Init(&world, &world, std::move(types)); }
  FlyGoldMgr& Mgr() { return FlyGoldMgr::Instance(); }
  void Seconds(double s) { game.Frames(static_cast<int>(s * kFps + 0.5)); }

  HeadlessGame game{"Scenes/RenderTest"};
  FlyTestWorld world;
};

TEST_F(FlyGoldMgrTest, AnOfferComesEveryMinuteOfPlayWhileNoneIsOut) {
  Init({FlyRewardType::Coin});
  // Serials are compared with this starting value, so the test does not depend on how many offers
  // were made before.
  const auto serial = Mgr().OfferSerial();
  Seconds(59.5);
  EXPECT_EQ(Mgr().OfferSerial(), serial);
  Seconds(1);
  ASSERT_EQ(Mgr().OfferSerial(), serial + 1);
  EXPECT_TRUE(Mgr().isFly);
  EXPECT_EQ(Mgr().CurrentType(), FlyRewardType::Coin);
  EXPECT_DOUBLE_EQ(Mgr().FreeGold(), 12 * 300);  // five minutes of production

  Seconds(25);  // out, unclaimed: the countdown waits
  EXPECT_EQ(Mgr().OfferSerial(), serial + 1);
  EXPECT_TRUE(Mgr().isFly);
  Mgr().EndOffer();  // as its panel closing does; the flyer still leaving ends nothing more
  Mgr().EndOffer();
  // The new minute starts when the offer ends. The 25 s it was out count for nothing, so the next
  // offer is due after 60 s, not after 35.
  Seconds(59.5);
  EXPECT_EQ(Mgr().OfferSerial(), serial + 1);
  Seconds(1);
  EXPECT_EQ(Mgr().OfferSerial(), serial + 2);
}

TEST_F(FlyGoldMgrTest, TheCountdownStandsWhileHeldAndWhileTheTutorialRuns) {
  // IsFlyStart returns this flag, and a true answer stops the countdown rather than starting it.
  world.hold = true;
  Seconds(61);
  EXPECT_FALSE(Mgr().isFly);
  // Held time is not saved up: the countdown is still at zero, so a full minute has to pass after
  // the release.
  EXPECT_FLOAT_EQ(Mgr().CurrentTime(), 0);
  world.hold = false;
  Seconds(61);
  EXPECT_TRUE(Mgr().isFly);

  // As booted: a fresh save runs the tutorial, which holds the offers until it is over.
  HeadlessGame fresh{"Scenes/RenderTest"};
  fresh.Start();
  fresh.Frames(12);
  FlyGold::IFlyInterface* booted = FlyGoldMgr::Instance().FlyInterface();
  ASSERT_NE(booted, nullptr);
  // The test world's hold is false by now, so a true answer can only come from the world that the
  // fresh game installed while booting.
  EXPECT_TRUE(booted->IsFlyStart());
  fresh.Frames(61 * kFps);
  EXPECT_FALSE(FlyGoldMgr::Instance().isFly);
  K537_Game::GuideManager::Instance().SetNextGuide(K537_Game::GuideProgress::None);
  EXPECT_FALSE(booted->IsFlyStart());
  fresh.Frames(61 * kFps);
  EXPECT_TRUE(FlyGoldMgr::Instance().isFly);
  EXPECT_FLOAT_EQ(booted->GetFlyBuffTime(FlyRewardType::Speed), 300);  // the world answers the rest
}

TEST_F(FlyGoldMgrTest, TheDrawLeavesOutWhatWouldChangeNothing) {
  struct Case {
    std::vector<BuffType> running;
    std::vector<FlyRewardType> candidates;
  };
  using enum FlyRewardType;
  // Each running buff removes the reward of its own kind: Speed removes Speed, Boost removes Boost
  // and Capacity removes AddCapacity. NoAd matches no reward and removes none. Coin has no buff
  // behind it and stays in every case, and the list keeps the order given to Init.
  const Case cases[] = {
      {{}, {Boost, Coin, Speed, AddCapacity}},
      {{BuffType::Speed, BuffType::Boost}, {Coin, AddCapacity}},
      {{BuffType::Speed, BuffType::Boost, BuffType::Capacity}, {Coin}},
      {{BuffType::NoAd}, {Boost, Coin, Speed, AddCapacity}},
  };
  for (const Case& c : cases) {
    // A new game for each case keeps the buffs of the previous case out of this one.
    HeadlessGame fresh{"Scenes/RenderTest"};
    fresh.Start();
    fresh.Frames(12);
    FlyGoldMgr::Instance().Init(&world, &world, {Boost, Coin, Speed, AddCapacity});
    std::string trace;
    for (BuffType b : c.running) {
      // 600 s outlasts the four rounds of 61 s below (244 s), so the candidates stay the same for
      // every draw.
      Buff::BuffManager::Instance().AddBuffTime(b, 600);
      trace += engine::EnumName(b) + " ";
    }
    SCOPED_TRACE("running: " + trace);
    EXPECT_EQ(FlyGoldMgr::Instance().Candidates(), c.candidates);
    for (int offer = 0; offer < 4; ++offer) {  // every draw lands among them
      fresh.Frames(61 * kFps);
      const FlyRewardType drawn = FlyGoldMgr::Instance().CurrentType();
      EXPECT_NE(std::find(c.candidates.begin(), c.candidates.end(), drawn), c.candidates.end()) << engine::EnumName(drawn);
      // Without this the offer would stay out, the countdown would wait, and the later rounds
      // would look at the same draw again.
      FlyGoldMgr::Instance().EndOffer();
    }
  }
}

TEST_F(FlyGoldMgrTest, AnItemSlotIsOfferedOnlyByAWorldThatHasOneLeft) {
  Init({FlyRewardType::AddItem, FlyRewardType::Coin});
  EXPECT_EQ(Mgr().Candidates(), (std::vector{FlyRewardType::AddItem, FlyRewardType::Coin}));
  // Candidates asks the world on each call, so the change shows without another Init.
  world.itemMax = true;
  EXPECT_EQ(Mgr().Candidates(), std::vector{FlyRewardType::Coin});
  const auto serial = Mgr().OfferSerial();
  // Asking for a kind directly goes through the same check: with no slot left, no offer starts and
  // the serial stays put.
  Mgr().SetFlyInfo(FlyRewardType::AddItem);
  EXPECT_EQ(Mgr().OfferSerial(), serial);
  EXPECT_FALSE(Mgr().isFly);

  // A plain world cannot add slots: AddItem leaves its list, said once.
  struct PlainWorld : FlyGold::IFlyInterface {
    // PlainWorld implements just the basic interface, without the item-slot methods that
    // FlyTestWorld gets from ICompoundFlyInterface.
    bool IsFlyStart() override { return false; }
    float GetFlyBuffTime(FlyRewardType) override { return 300; }
    float GetFlyRatio(FlyRewardType) override { return 0; }
  } plain;
  LogCapture logs;
  Mgr().Init(&plain, &world, {FlyRewardType::AddItem, FlyRewardType::Coin});
  // Init itself drops the kind from the list here, unlike a full world, where AddItem stays listed
  // and is left out only of the candidates.
  EXPECT_EQ(Mgr().TypeList(), std::vector{FlyRewardType::Coin});
  EXPECT_EQ(logs.Count(engine::log::Level::Error), 1);
}

TEST_F(FlyGoldMgrTest, AListWithNothingToOfferWaitsForTheNextMinute) {
  Init({FlyRewardType::Speed});
  // 90 s keeps the buff running past the first draw at 60 s, and Speed is the only kind listed, so
  // that draw finds nothing.
  Buff::BuffManager::Instance().AddBuffTime(BuffType::Speed, 90);
  LogCapture logs;
  Seconds(61);
  EXPECT_FALSE(Mgr().isFly);
  EXPECT_TRUE(logs.Contains(engine::log::Level::Warning, "no flying reward kind"));
  // Buffs end by the clock, so moving it 100 s ahead outruns the 90 s without playing them
  // through.
  engine::Clock::SetOffsetSeconds(100);  // the buff has run out by the next draw
  // The empty draw began a new minute. With the 61 s before, this makes 121 s of play, just past
  // the second draw at 120.
  Seconds(60);
  EXPECT_TRUE(Mgr().isFly);
  EXPECT_EQ(Mgr().CurrentType(), FlyRewardType::Speed);
}

}  // namespace
