/*
 * Checks how amounts are shortened to a number with a unit, how a unit follows from its index, and
 * the arithmetic operators. Formatting divides by 1000 and moves the index up by one until the
 * value is small enough, then rounds and appends the unit for that index.
 */
#include "core/math/BigNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/log_capture.h"

namespace {

using MathSelf::BigNumber;

// For 123456 one division gives 123.456 at index 1; from 100 up a scaled value keeps one decimal,
// hence "123.5K". The largest double, about 1.798e308, is 179.8 at index 102.
TEST(BigNumberTest, ToStringTable) {
  struct Case {
    double num;
    const char* text;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1K"},
      {1234, "1.23K"},
      {123456, "123.5K"},
      {1500000, "1.5M"},
      {0.125, "0.12"},        // ties to the even neighbour
      {0.135, "0.14"},
      {999999, "1000K"},      // rounding reaches 1000 without another scaling step
      {1e9, "1B"},
      {1e12, "1T"},
      {1e15, "1aa"},
      {1e18, "1ab"},
      {1e90, "1az"},          // index 30
      {1e93, "1ba"},          // index 31
      {-5000, "-5000"},       // negative amounts are never scaled
      {-1234.567, "-1234.57"},
      {100.5, "100.5"},       // no unit: two decimals even above 100
      {100500, "100.5K"},
      {150.26e3, "150.3K"},
      {99.999e3, "100K"},     // below 100 before rounding: two decimals
      {std::numeric_limits<double>::max(), "179.8dt"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {std::nan(""), "NaN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BigNumber(c.num).ToString(), c.text) << c.text;
    EXPECT_EQ(BigNumber(c.num).ToValue(true), c.text) << c.text;
  }
}

// From index 5 on, the unit is index - 5 written as two base-26 letters: 102 gives 97 = 3 * 26 +
// 19, which is "dt". The pairs end at 680; 681 logs an error and still returns three letters.
TEST(BigNumberTest, UnitsByIndex) {
  struct Case {
    int index;
    const char* unit;
  } cases[] = {{0, ""}, {1, "K"}, {2, "M"}, {3, "B"}, {4, "T"}, {5, "aa"}, {6, "ab"}, {30, "az"}, {31, "ba"}, {102, "dt"}, {680, "zz"}};
  for (const auto& c : cases) EXPECT_EQ(BigNumber::GetUnit(c.index), c.unit) << c.index;
  ASSERT_EQ(BigNumber::unitList2.size(), 26u);

  LogCapture logs;
  EXPECT_EQ(BigNumber::GetUnit(681), "aaa");
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "数值超出范围"));
}

TEST(BigNumberTest, ExplicitIndexFormatsTheGivenValue) {
  // The index says how far the given value is already scaled, and scaling goes on from there: 2500
  // at index 4 becomes 2.5 at index 5. Index 0 ignores the argument and formats the stored 7.
  EXPECT_EQ(BigNumber(7).ToValue(1, 2.5), "2.5K");
  EXPECT_EQ(BigNumber(7).ToValue(0, 2.5), "7");
  EXPECT_EQ(BigNumber(7).ToValue(4, 2500), "2.5aa");
}

TEST(BigNumberTest, Arithmetic) {
  BigNumber a(6), b(3);
  EXPECT_EQ((a + b).num, 9);
  EXPECT_EQ((a - b).num, 3);
  EXPECT_EQ((a * b).num, 18);
  EXPECT_EQ((a / b).num, 2);
}

}  // namespace
