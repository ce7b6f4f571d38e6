/*
 * Exercises how timed buffs start, extend, expire, persist and refuse a kind that is not
 * registered. A buff is compared by its absolute end in clock ticks, so the tests move the clock
 * with Advance and expect exact values. EndFrame comes before a look at the stored rows, and
 * Restart loads the model from the save again.
 */
#include <gtest/gtest.h>

#include "model/TimeTicks.h"

#include "ModelFixture.h"
#include "support/log_capture.h"

namespace {

using Buff::BuffType;
using engine::log::Level;

class BuffsTest : public ModelFixture {};

TEST_F(BuffsTest, AFreshSaveHasNoBuffRunning) {
  for (BuffType type : {BuffType::Speed, BuffType::Boost, BuffType::NoAd, BuffType::Capacity}) {
    EXPECT_FALSE(Buffs().CheckBuffIsActive(type));
    EXPECT_EQ(Buffs().GetBuffInfoByType(type)->BuffEndTime(), 0);
  }
}

TEST_F(BuffsTest, TimeIsAddedFromTheEndWhileRunningAndFromNowOnceExpired) {
  EventTrail trail;
  trail.Watch(EventEnum::BuffInfoChange);
  auto* boost = Buffs().GetBuffInfoByType(BuffType::Boost);
  const std::int64_t start = engine::Clock::NowTicks();

  EXPECT_TRUE(Buffs().AddBuffTime(BuffType::Boost, 300));
  EXPECT_EQ(boost->BuffEndTime(), start + 300 * kSecond);
  Advance(200);  // 100 s left
  EXPECT_TRUE(Buffs().AddBuffTime(BuffType::Boost, 300));
  // The second 300 s go on top of the 100 s still left, which makes 400 s from now.
  EXPECT_EQ(boost->BuffEndTime(), engine::Clock::NowTicks() + 400 * kSecond);

  Advance(400);  // the end itself is no longer active
  EXPECT_FALSE(Buffs().CheckBuffIsActive(BuffType::Boost));
  Advance(50);
  EXPECT_TRUE(Buffs().AddBuffTime(BuffType::Boost, 300));
  // The buff ended 50 s ago, so adding to the stored end would leave only 250 s; the full 300 s
  // must count from now.
  EXPECT_EQ(boost->BuffEndTime(), engine::Clock::NowTicks() + 300 * kSecond);
  // One event for each of the three additions, and none for the expiry in between.
  EXPECT_EQ(trail.names, std::vector<std::string>(3, "BuffInfoChange(Boost)"));
}

TEST_F(BuffsTest, ABuffSurvivesARestartWithinItsTimeAndEndsAfterIt) {
  Buffs().AddBuffTime(BuffType::Speed, 300);
  EndFrame();
  EXPECT_EQ(file.Rows().count("buff_Speed"), 1u);

  Advance(299);
  Restart();
  EXPECT_TRUE(Buffs().CheckBuffIsActive(BuffType::Speed));
  EXPECT_FALSE(Buffs().CheckBuffIsActive(BuffType::Boost));

  Advance(1);
  Restart();
  EXPECT_FALSE(Buffs().CheckBuffIsActive(BuffType::Speed));
}

TEST_F(BuffsTest, UnregisteredKindsAnswerNoWithAWarningAndStoreNothing) {
  EventTrail trail;
  trail.Watch(EventEnum::BuffInfoChange);
  LogCapture logs;
  EXPECT_FALSE(Buffs().CheckBuffIsActive(BuffType::AutoCollect));
  EXPECT_FALSE(Buffs().AddBuffTime(BuffType::AutoCollect, 300));
  EXPECT_EQ(Buffs().GetBuffInfoByType(BuffType::AutoCollect), nullptr);
  EXPECT_TRUE(logs.Contains(Level::Warning, "buffType:AutoCollect is not find"));
  EXPECT_TRUE(trail.names.empty());
  // The frame is ended first so that a row queued by the refused addition would have reached the
  // file.
  EndFrame();
  EXPECT_EQ(file.Rows().count("buff_AutoCollect"), 0u);
}

// A huge duration wrapped into the past; time bought past the longest a buff holds was cut at the
// next start instead of when it was added.
TEST_F(BuffsTest, AHugeDurationIsHeldToTheLongestABuffHoldsWhenAdded) {
  const std::int64_t longest = engine::Clock::NowTicks() + K537_Game::TimeTicks::kMaxLeftSeconds * kSecond;
  EXPECT_TRUE(Buffs().AddBuffTime(BuffType::NoAd, 3.0e38f));
  EXPECT_TRUE(Buffs().CheckBuffIsActive(BuffType::NoAd));
  EXPECT_EQ(Buffs().GetBuffInfoByType(BuffType::NoAd)->BuffEndTime(), longest);
  Buffs().AddBuffTime(BuffType::Boost, 86400);
  // With the one above that is 41 days, or 3,542,400 s, enough to reach the limit; further
  // additions must leave the end there.
  for (int i = 0; i < 40; ++i) Buffs().AddBuffTime(BuffType::Boost, 86400);
  EXPECT_EQ(Buffs().GetBuffInfoByType(BuffType::Boost)->BuffEndTime(), longest);
}

}  // namespace
