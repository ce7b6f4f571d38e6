/*
 * Checks how spans of time become text, first from ticks in three fixed layouts, then from seconds
 * as one largest unit. Every layout cuts off what it cannot show and does not round up.
 */
#include "core/text/TimeSpanText.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kS = TimeSpanText::kTicksPerSecond;

TEST(TimeSpanTextTest, ShapesTable) {
  struct Case {
    std::int64_t ticks;
    const char* hms;
    const char* ms;
    const char* dhms;
  } cases[] = {
      {0, "00:00:00", "0m0s", "0d00h00m00s"},
      {(3600 + 5 * 60 + 9) * kS, "01:05:09", "5m9s", "0d01h05m09s"},
      {(3600 + 2 * 60 + 5) * kS, "01:02:05", "2m5s", "0d01h02m05s"},       // hours not shown by m/s
      {(86400 + 2 * 3600 + 3 * 60 + 4) * kS, "02:03:04", "3m4s", "1d02h03m04s"},  // days dropped by hh:mm:ss
      {kS - 1, "00:00:00", "0m0s", "0d00h00m00s"},                         // truncated, not rounded
      {-(65 * kS), "00:01:05", "1m5s", "0d00h01m05s"},                     // magnitude of a negative span
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeSpanText::HhMmSs(c.ticks), c.hms);
    EXPECT_EQ(TimeSpanText::MinutesSeconds(c.ticks), c.ms);
    EXPECT_EQ(TimeSpanText::DaysHoursMinutesSeconds(c.ticks), c.dhms);
  }
  // INT64_MIN has no positive counterpart in 64 bits, so taking its magnitude is the edge case
  // here; only the length of hh:mm:ss is checked.
  EXPECT_EQ(TimeSpanText::HhMmSs(INT64_MIN).size(), 8u);
}

TEST(TimeSpanTextTest, LargestUnitTable) {
  struct Case {
    double seconds;
    const char* text;  // nullptr: below a minute
  } cases[] = {
      {90061, "1d"}, {86400, "1d"}, {86399, "23h"}, {3600, "1h"}, {300, "5m"}, {60, "1m"}, {59, nullptr}, {0, nullptr},
  };
  for (const auto& c : cases) {
    // The result is optional: 86399 is one second short of a day and gives 23h, while 59 gives no
    // value.
    auto text = TimeSpanText::LargestUnit(c.seconds);
    if (c.text)
      EXPECT_EQ(text.value_or("<none>"), c.text);
    else
      EXPECT_FALSE(text.has_value()) << c.seconds;
  }
}

}  // namespace
