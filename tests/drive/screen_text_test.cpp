// The bot knows figures only as the screen writes them: each way the game writes one must read back.
#include <gtest/gtest.h>

#include "drive/ScreenText.h"

using namespace drive;

TEST(ScreenText, AmountsReadBackAsTheGameWritesThem) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"110", 110},
      {"329.8K", 329800},
      {"36K", 36000},
      {"1.5M", 1.5e6},
      {"2B", 2e9},
      {"7T", 7e12},
      {"1.2aa", 1.2e15},
      {"3ab", 3e18},
      {"<sprite name=\"Gold\">90", 90},  // a price on a pad, its coin drawn inline
      {"level:12", 12},
      {"MAX", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    const std::optional<double> got = ScreenAmount(text);
    ASSERT_EQ(got.has_value(), expected.has_value());
    if (expected) EXPECT_NEAR(*got, *expected, *expected * 1e-12);
  }
}

TEST(ScreenText, BagsAndCountdownsReadBack) {
  EXPECT_EQ(ScreenFraction("26/81"), (std::pair{26, 81}));
  EXPECT_EQ(ScreenFraction("5/6"), (std::pair{5, 6}));
  EXPECT_FALSE(ScreenFraction("26"));
  EXPECT_FALSE(ScreenFraction("/81"));
  EXPECT_EQ(ScreenDuration("00:02:36"), 156);
  EXPECT_EQ(ScreenDuration("01:00:00"), 3600);
  EXPECT_EQ(ScreenDuration("02:03"), 123);
  EXPECT_FALSE(ScreenDuration(""));
  EXPECT_FALSE(ScreenDuration("1m10s"));
}
