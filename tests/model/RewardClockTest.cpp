#include "model/time/RewardClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ModelFixture.h"
#include "core/save/SaveLongData.h"
#include "platform/loop.h"
#include "platform/scene.h"
#include "support/log_capture.h"

namespace {

using Buff::BuffType;
using K537_Game::RewardClock;
using engine::log::Level;

constexpr std::int64_t kSecond = engine::Clock::kTicksPerSecond;
constexpr double kDay = 86400;

// The boot's order: the ends exist, then the clock is compared with the last moment seen.
class RewardClockTest : public ModelFixture {
 protected:
  RewardClockTest() { RewardClock::Instance().Observe(); }
  void RestartAndObserve() {
    Restart();
    RewardClock::Instance().Observe();
  }
  // Seconds left of each timed effect: a buff, a tool rental of the item house, the hero's tool.
  struct Timed {
    const char* name;
    std::function<void()> buy300;
    std::function<std::int64_t()> end;
  };
  std::vector<Timed> Effects() {
    return {
        {"boost", [] { Buffs().AddBuffTime(BuffType::Boost, 300); },
         [] { return Buffs().GetBuffInfoByType(BuffType::Boost)->BuffEndTime(); }},
        {"rental", [] { World(1).GetItemHouse().AddBuffTime(FirstTool(), 300); },
         [] { return World(1).GetItemHouse().GetBuffLeftTime(FirstTool()) + engine::Clock::NowTicks(); }},
    };
  }
  static int FirstTool() { return World(1).GetItemHouse().UsingItemEndTimeDict().front().first; }
  static std::int64_t Left(const Timed& t) { return (t.end() - engine::Clock::NowTicks()) / kSecond; }
};

TEST_F(RewardClockTest, PuttingTheClockBackAndForwardAgainGainsNoTimedEffectTime) {
  for (const Timed& t : Effects()) {
    SCOPED_TRACE(t.name);
    // Back a day and forward again, seven times, across restarts and within a run.
    for (int i = 0; i < 7; ++i) {
      t.buy300();
      Advance(100);
      RewardClock::Instance().Observe();  // the game saw those 100 s pass
      Advance(-kDay);
      if (i % 2) RestartAndObserve(); else RewardClock::Instance().Observe();
      EXPECT_EQ(Left(t), 200);
      Advance(kDay);
      if (i % 2) RestartAndObserve(); else RewardClock::Instance().Observe();
      // The forward move ran the clock on past the end, as a day of real time would have.
      EXPECT_LE(Left(t), 0);
    }
  }
}

TEST_F(RewardClockTest, ABoostBoughtWhileTheClockRanTenYearsAheadLastsWhatWasBought) {
  const double tenYears = 3650 * kDay;
  Advance(tenYears);
  RewardClock::Instance().Observe();
  Buffs().AddBuffTime(BuffType::Boost, 300);
  Advance(-tenYears);  // put right while the game is closed
  RestartAndObserve();
  EXPECT_TRUE(Buffs().CheckBuffIsActive(BuffType::Boost));
  EXPECT_EQ(Buffs().GetBuffInfoByType(BuffType::Boost)->BuffEndTime(), engine::Clock::NowTicks() + 300 * kSecond);
  Advance(300);
  EXPECT_FALSE(Buffs().CheckBuffIsActive(BuffType::Boost));
}

TEST_F(RewardClockTest, AnEndOutOfRangeIsHeldToItWithOneLineNamingKeyValueAndWhatWasUsed) {
  const std::int64_t year9999 = engine::Clock::kMaxTicks - 1;
  engine::PrefsStore::Instance().SetString("buff_Speed", std::to_string(year9999));
  engine::PrefsStore::Instance().SetString("ItemHouse_endTimeData_1_" + std::to_string(FirstTool()), "-5");
  LogCapture logs;
  RestartAndObserve();
  const std::int64_t limit = engine::Clock::NowTicks() + RewardClock::kMaxLeftSeconds * kSecond;
  EXPECT_EQ(Buffs().GetBuffInfoByType(BuffType::Speed)->BuffEndTime(), limit);
  EXPECT_TRUE(logs.Contains(Level::Error, "buff_Speed = " + std::to_string(year9999) + " is out of range"));
  EXPECT_TRUE(logs.Contains(Level::Error, "using " + std::to_string(limit)));
  EXPECT_TRUE(logs.Contains(Level::Error, "ItemHouse_endTimeData_1_" + std::to_string(FirstTool()) + " = -5"));
  EXPECT_EQ(logs.Count(Level::Error), 2);
}

TEST_F(RewardClockTest, DailyCountsRefillOnlyOnALaterDayAndNeverBehindTheLatestMomentSeen) {
  struct Case {
    const char* what;
    bool fresh;
    double stampFromNow;  // seconds
    bool due;
  };
  const Case cases[] = {
      {"fresh save (stamp 0)", true, 0, true},
      {"refilled earlier today", false, -3600, false},
      {"refilled yesterday", false, -kDay, true},
      {"stamp tomorrow", false, kDay, false},
      {"stamp ten years ahead", false, 3650 * kDay, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture logs;
    const std::int64_t stampTicks = engine::Clock::NowTicks() + static_cast<std::int64_t>(c.stampFromNow * kSecond);
    SaveLongData stamp("test_stamp", c.fresh ? 0 : stampTicks);
    EXPECT_EQ(RewardClock::Instance().IsDailyResetDue(stamp), c.due);
  }
  // A day later refills, as a real day would; moves back by one, two and five days and forward
  // again, repeated, refill nothing more.
  SaveLongData stamp("toggle_stamp", engine::Clock::NowTicks());
  int refills = 0;
  auto due = [&] {
    if (!RewardClock::Instance().IsDailyResetDue(stamp)) return false;
    ++refills;
    stamp.SetValue(engine::Clock::NowTicks());
    return true;
  };
  Advance(kDay);
  EXPECT_TRUE(due());
  for (double days : {1.0, 2.0, 5.0}) {
    for (int i = 0; i < 4; ++i) {
      Advance(-days * kDay);
      EXPECT_FALSE(due());
      Advance(days * kDay);
      EXPECT_FALSE(due());
    }
  }
  EXPECT_EQ(refills, 1);
}

// A clock once far ahead and put right: no start that reads an earlier date refills anything; a day of
// real play behind the latest moment makes the clock right again, and the next day refills.
TEST_F(RewardClockTest, AClockPutRightIsBelievedOnlyAfterADayOfPlayBehindTheLatestMoment) {
  engine::Scene scene;
  engine::FrameLoop loop{scene, nullptr};
  SaveLongData stamp("far_stamp", engine::Clock::NowTicks());
  Advance(3650 * kDay);
  RewardClock::Instance().Observe();
  ASSERT_TRUE(RewardClock::Instance().IsDailyResetDue(stamp));
  stamp.SetValue(engine::Clock::NowTicks());
  Advance(-3650 * kDay);
  for (int start = 0; start < 3; ++start) {  // starts of a few seconds each, days apart by the calendar
    RestartAndObserve();
    Advance(kDay);
    loop.Step(10);
    RewardClock::Instance().Observe();
    EXPECT_TRUE(RewardClock::Instance().IsBehind());
    EXPECT_FALSE(RewardClock::Instance().IsDailyResetDue(stamp));
  }
  EXPECT_NEAR(RewardClock::Instance().BehindSeconds(), 30, 1e-9);  // the starts' own time, summed
  LogCapture logs;
  for (int hour = 0; hour < 24; ++hour) {
    if (hour == 12) RestartAndObserve();
    loop.Step(3600);
    RewardClock::Instance().Observe();
  }
  EXPECT_FALSE(RewardClock::Instance().IsBehind());
  EXPECT_TRUE(logs.Contains(Level::Warning, "taking it as right from now on"));
  EXPECT_FALSE(RewardClock::Instance().IsDailyResetDue(stamp));  // the far stamp is taken as set now
  Advance(kDay);
  EXPECT_TRUE(RewardClock::Instance().IsDailyResetDue(stamp));
}

}  // namespace
