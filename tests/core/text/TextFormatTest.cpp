/*
 * Pins down the exact text that TextFormat produces and accepts, mostly through tables of input
 * and expected result. General turns a number into its default text, Format fills numbered
 * placeholders, and ParseDouble and ParseLong read text back. Broken formats must log an error and
 * still return usable text, while failed parses report false. The last test ties both directions
 * together by printing, parsing and printing again.
 */
#include "core/text/TextFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/enum_names.h"
#include "support/log_capture.h"

namespace {

// Registering the names lets a placeholder print Pear where the number 1 would otherwise appear.
enum class Fruit { Apple = 0, Pear = 1 };
TIDY_ENUM_NAMES(Fruit, Apple, Pear)

TEST(TextFormatTest, GeneralFormatTable) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-5000, "-5000"},
      {0.1, "0.1"},
      {1.23, "1.23"},
      {1000, "1000"},
      {123456789012345, "123456789012345"},     // 15 digits stay fixed
      {999999999999999, "999999999999999"},
      {1e15, "1E+15"},                          // exponent form from 10 to the 15th
      {1.5e20, "1.5E+20"},
      {-2.5e300, "-2.5E+300"},
      {12345678901234567.0, "1.23456789012346E+16"},  // rounded to 15 significant digits
      {0.12345678901234567, "0.123456789012346"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1.5e-7, "1.5E-07"},
      {1234.5, "1234.5"},  // no group separators
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
      {std::nan(""), "NaN"},
  };
  // Starts longer than every expected text, so an overload that overwrote the front without
  // shortening the string would fail on the first row.
  std::string reused = "a text longer than any number here, left by an earlier value";
  for (const auto& c : cases) {
    EXPECT_EQ(TextFormat::General(c.value), c.text) << c.text;
    // Into a buffer still holding the row before: nothing of the older text may survive.
    TextFormat::General(c.value, reused);
    EXPECT_EQ(reused, c.text);
  }
  // A float keeps 7 significant digits. Widened to double and printed with 15, 0.1f would give
  // 0.100000001490116.
  EXPECT_EQ(TextFormat::General(0.1f), "0.1");
  EXPECT_EQ(TextFormat::General(1.0f / 3.0f), "0.3333333");
}

// A placeholder is {index,width:specifier}. A positive width pads on the left and a negative one
// on the right, so 7 in {0,4} gives three spaces and 7. P multiplies by 100 before rounding and
// grouping: 123.456 with P0 is 12345.6, shown as 12,346%. Doubled braces stand for one literal
// brace.
TEST(TextFormatTest, CompositeTable) {
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {TextFormat::Format("{0}/{1}", 3, 10), "3/10"},
      {TextFormat::Format("{1}-{0}-{1}", "a", "b"), "b-a-b"},
      {TextFormat::Format("x{0}", 2), "x2"},
      {TextFormat::Format("{0}", 2.5), "2.5"},
      {TextFormat::Format("{0}", 2.5f), "2.5"},
      {TextFormat::Format("{0}", std::int64_t{-9000000000}), "-9000000000"},
      {TextFormat::Format("{0}", true), "True"},
      {TextFormat::Format("buffType:{0} is not find", Fruit::Pear), "buffType:Pear is not find"},
      {TextFormat::Format("{0:p0}", 0.05), "5%"},
      {TextFormat::Format("+{0:P0}", 0.1), "+10%"},
      {TextFormat::Format("+{0:P0}", (6 - 1) * 0.02), "+10%"},
      {TextFormat::Format("{0:P1}", 0.1234), "12.3%"},
      {TextFormat::Format("{0:P0}", 123.456), "12,346%"},
      {TextFormat::Format("{0:P0}", -0.25), "-25%"},
      {TextFormat::Format("{0:P}", 0.5), "50.00%"},
      {TextFormat::Format("{0:D2}", 4), "04"},
      {TextFormat::Format("{0:D2}", 123), "123"},
      {TextFormat::Format("{0:D3}", -7), "-007"},
      {TextFormat::Format("{0:F2}", 0.125), "0.12"},  // ties to even
      {TextFormat::Format("{0:F2}", 0.375), "0.38"},
      {TextFormat::Format("{0:F0}", 2.5), "2"},
      {TextFormat::Format("{0:F1}", -0.01), "0.0"},   // no sign on a rounded-away value
      {TextFormat::Format("{0:F}", 3), "3.00"},
      {TextFormat::Format("{0:N0}", 1234567.0), "1,234,567"},
      {TextFormat::Format("{0:N1}", -1234.56), "-1,234.6"},
      {TextFormat::Format("{0:G3}", 1234.0), "1.23E+03"},
      {TextFormat::Format("{0:E2}", 1234.0), "1.23E+003"},
      {TextFormat::Format("{0:X}", 255), "FF"},
      {TextFormat::Format("{0:x4}", 255), "00ff"},
      {TextFormat::Format("{0,4}|{1,-3}|", 7, "a"), "   7|a  |"},
      {TextFormat::Format("{{{0}}}", 1), "{1}"},
      {TextFormat::Format("{0} min", 5), "5 min"},
      {TextFormat::Format("{0:P0}", "text"), "text"},  // texts ignore specifiers
  };
  // Format already ran while the table was being built, so this loop only compares the results.
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

// A fault stays local where it can: in "a}b{0}" the stray brace is kept and logged, yet the
// placeholder after it is still filled with 7.
TEST(TextFormatTest, BrokenFormatsAreLoggedAndKeptVerbatim) {
  struct Case {
    const char* format;
    const char* expected;
  } cases[] = {
      {"a{1}b", "a{1}b"},        // index out of range
      {"a{0", "a{0"},            // unclosed
      {"a}b{0}", "a}b7"},        // lone closing brace
      {"{x}", "{x}"},            // not an index
      {"{0:Q9}", "7"},           // unknown specifier: the default form
      {"{0:D2}", "7"},
  };
  for (const auto& c : cases) {
    // A new capture for each row keeps the count of one error from including earlier rows.
    LogCapture logs;
    // D2 is valid for an integer, where 4 gives 04, so this row passes the double 7.0 to make the
    // specifier unsuitable. Wrapping the literal in std::string compares characters, not pointers.
    std::string text = c.format == std::string("{0:D2}") ? TextFormat::Format(c.format, 7.0) : TextFormat::Format(c.format, 7);
    EXPECT_EQ(text, c.expected) << c.format;
    EXPECT_EQ(logs.Count(engine::log::Level::Error), 1) << c.format;
  }
}

TEST(TextFormatTest, ParseTable) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } doubles[] = {
      {"0", true, 0},          {"1.5E+20", true, 1.5e20}, {"-2.5", true, -2.5},   {" 42 ", true, 42},
      {"+3", true, 3},         {".5", true, 0.5},         {"1E-05", true, 1e-5},  {"1,234.5", true, 1234.5},
      {"Infinity", true, INFINITY}, {"-Infinity", true, -INFINITY},
      {"", false, 0},          {"abc", false, 0},         {"1.2.3", false, 0},    {"1e", false, 0},
      {"12abc", false, 0},     {"1,5e3,", false, 0},      {"--1", false, 0},      {"0x10", false, 0},
  };
  for (const auto& c : doubles) {
    // The output is checked only after success, so the 0 in failing rows is filler and says
    // nothing about what a failed parse leaves in v.
    double v = -1;
    EXPECT_EQ(TextFormat::ParseDouble(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  // NaN differs from itself, so it cannot go through the equality check of the table.
  double nan = 0;
  EXPECT_TRUE(TextFormat::ParseDouble("NaN", nan));
  EXPECT_TRUE(std::isnan(nan));

  // The limits of 64 bits are accepted exactly, and one above the maximum is refused, not wrapped
  // or clamped.
  struct LongCase {
    const char* text;
    bool ok;
    std::int64_t value;
  } longs[] = {
      {"0", true, 0}, {"-17", true, -17}, {" 638000000000000000 ", true, 638000000000000000},
      {"+5", true, 5}, {"9223372036854775807", true, INT64_MAX}, {"-9223372036854775808", true, INT64_MIN},
      {"9223372036854775808", false, 0}, {"1.5", false, 0}, {"", false, 0}, {"12x", false, 0}, {"+-1", false, 0},
  };
  for (const auto& c : longs) {
    std::int64_t v = -1;
    EXPECT_EQ(TextFormat::ParseLong(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

// Compares texts, not doubles, because digits past the 15th are lost: 1/3 prints as
// 0.333333333333333, which parses to a slightly different double but prints the same again.
TEST(TextFormatTest, GeneralRoundTripsThroughParseAtFifteenDigits) {
  for (double v : {0.1, 1.0 / 3.0, 123456.789, 1.5e20, 9.87654321e-9, -4.2e15}) {
    double back = 0;
    ASSERT_TRUE(TextFormat::ParseDouble(TextFormat::General(v), back));
    EXPECT_EQ(TextFormat::General(back), TextFormat::General(v));
  }
}

}  // namespace
