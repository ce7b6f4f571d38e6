#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include "platform/clock.h"

using engine::Clock;
using engine::LocalDateTime;

namespace {

class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { Clock::ResetForTests(); }
};

// Known dates and their tick counts, as every save holds them.
struct KnownDate {
  LocalDateTime date;
  std::int64_t ticks;
};
const KnownDate kKnownDates[] = {
    {{1, 1, 1, 0, 0, 0}, 0},
    {{1900, 3, 1, 23, 59, 59}, 599317919990000000},  // 1900 is not a leap year
    {{1970, 1, 1, 0, 0, 0}, Clock::kUnixEpochTicks},
    {{2000, 1, 1, 0, 0, 0}, 630822816000000000},
    {{2024, 2, 29, 12, 34, 56}, 638448068960000000},
    {{9999, 12, 31, 23, 59, 59}, 3155378975990000000},
};

TEST_F(ClockTest, KnownDatesConvertBothWays) {
  for (const KnownDate& k : kKnownDates) {
    SCOPED_TRACE(k.ticks);
    EXPECT_EQ(Clock::FromLocalDateTime(k.date), k.ticks);
    EXPECT_EQ(Clock::ToLocalDateTime(k.ticks), k.date);
    // The part of a second below the last tick of it does not change the second.
    EXPECT_EQ(Clock::ToLocalDateTime(k.ticks + Clock::kTicksPerSecond - 1), k.date);
  }
}

TEST_F(ClockTest, DamagedTicksClampToTheRange) {
  EXPECT_EQ(Clock::ToLocalDateTime(-1), (LocalDateTime{1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(Clock::ToLocalDateTime(std::numeric_limits<std::int64_t>::max()), (LocalDateTime{9999, 12, 31, 23, 59, 59}));
  EXPECT_EQ(Clock::DateTicks(std::numeric_limits<std::int64_t>::min()), 0);
}

TEST_F(ClockTest, CalendarDatesChangeAtMidnight) {
  const std::int64_t lastSecond = Clock::FromLocalDateTime({2023, 12, 31, 23, 59, 59});
  const std::int64_t midnight = Clock::FromLocalDateTime({2024, 1, 1, 0, 0, 0});
  const std::int64_t morning = Clock::FromLocalDateTime({2023, 12, 31, 0, 0, 0});
  EXPECT_FALSE(Clock::SameDate(lastSecond, midnight));
  EXPECT_TRUE(Clock::SameDate(lastSecond, morning));
  EXPECT_EQ(Clock::DateTicks(lastSecond + 9'999'999), morning);
  // Zero ticks, a value never set, is 0001-01-01: a date that differs from any real today.
  EXPECT_FALSE(Clock::SameDate(0, midnight));
}

TEST_F(ClockTest, FixedTimeAndOffsetMoveNow) {
  const std::int64_t t = Clock::FromLocalDateTime({2024, 5, 6, 7, 8, 9});
  Clock::SetFixedTicks(t);
  EXPECT_EQ(Clock::NowTicks(), t);
  Clock::SetOffsetSeconds(90.5);
  EXPECT_EQ(Clock::NowTicks(), t + 905'000'000);
  Clock::SetOffsetSeconds(-86400);
  EXPECT_EQ(Clock::ToLocalDateTime(Clock::NowTicks()), (LocalDateTime{2024, 5, 5, 7, 8, 9}));
  Clock::SetFixedTicks(std::nullopt);
  Clock::SetOffsetSeconds(0);
  EXPECT_GT(Clock::NowTicks(), Clock::FromLocalDateTime({2020, 1, 1, 0, 0, 0}));
}

// Everything that asks the time in one frame gets the same moment; a fixed time and the offset still
// apply, and outside a frame (and on another thread) the clock is read afresh.
TEST_F(ClockTest, AFrameReadsTheRealClockOnce) {
  Clock::BeginFrame();
  const std::int64_t first = Clock::NowTicks();
  std::int64_t other = 0;
  std::thread([&] { other = Clock::NowTicks(); }).join();
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(Clock::NowTicks(), first);
  EXPECT_GT(other, first);  // read after the frame's moment, by a thread that has no frame
  Clock::SetOffsetSeconds(1);
  EXPECT_EQ(Clock::NowTicks(), first + Clock::kTicksPerSecond);
  Clock::SetOffsetSeconds(0);
  const std::int64_t pinned = Clock::FromLocalDateTime({2024, 5, 6, 7, 8, 9});
  Clock::SetFixedTicks(pinned);
  EXPECT_EQ(Clock::NowTicks(), pinned);
  Clock::SetFixedTicks(std::nullopt);
  Clock::EndFrame();
  std::int64_t later = Clock::NowTicks();
  for (int i = 0; i < 100000 && later == first; ++i) later = Clock::NowTicks();
  EXPECT_GT(later, first);
}

// An offset beyond the tick range once overflowed the tick count and wrapped to year 1.
TEST_F(ClockTest, AHugeOffsetStopsAtTheEdgeOfTheRangeInsteadOfWrapping) {
  Clock::SetFixedTicks(Clock::FromLocalDateTime({2024, 5, 6, 7, 8, 9}));
  for (double offset : {9.3e11, 1e300}) {
    Clock::SetOffsetSeconds(offset);
    EXPECT_EQ(Clock::NowTicks(), Clock::kMaxTicks) << offset;
    Clock::SetOffsetSeconds(-offset);
    EXPECT_EQ(Clock::NowTicks(), 0) << offset;
  }
  Clock::SetOffsetSeconds(0);
  Clock::SetFixedTicks(std::nullopt);
}

// The real clock must give local ticks, not UTC: saved buffs and daily resets are in local time.
TEST_F(ClockTest, RealClockFollowsTheLocalZone) {
  const char* old = std::getenv("TZ");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("TZ", "TST-05:30", 1);  // POSIX spelling of UTC+05:30
  tzset();
  const auto utc = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  const std::int64_t now = Clock::NowTicks();
  if (saved) setenv("TZ", saved->c_str(), 1);
  else unsetenv("TZ");
  tzset();

  const std::int64_t utcTicks = Clock::kUnixEpochTicks + utc * Clock::kTicksPerSecond;
  const std::int64_t zone = 5 * Clock::kTicksPerHour + 30 * Clock::kTicksPerMinute;
  EXPECT_NEAR(double(now - utcTicks - zone), 0.0, double(2 * Clock::kTicksPerSecond));
}

TEST_F(ClockTest, StopwatchHoldsWhatItMeasured) {
  engine::Stopwatch watch;
  EXPECT_FALSE(watch.IsRunning());
  EXPECT_EQ(watch.Elapsed(), 0.0);
  watch.Start();
  watch.Stop();
  const double measured = watch.Elapsed();
  EXPECT_GE(measured, 0.0);
  EXPECT_EQ(watch.Elapsed(), measured);  // stopped: frozen
  watch.Start();
  EXPECT_GE(watch.Elapsed(), measured);  // resumed: keeps counting from there
  watch.Reset();
  EXPECT_FALSE(watch.IsRunning());
  EXPECT_EQ(watch.Elapsed(), 0.0);
  watch.Restart();
  EXPECT_TRUE(watch.IsRunning());
}

}  // namespace
