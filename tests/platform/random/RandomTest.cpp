/*
 * Pins down the shared random generator: replay from a seed, exact output, range bounds and the
 * count bound. The generator's state is static, so each test seeds it before its first draw and
 * gives the same result in whatever order the tests run. Fixed seeds also make the statistical
 * checks repeatable: they pass or fail the same way each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "platform/random.h"

using engine::Random;

namespace {

// Interleaves integer, float and unit draws, so a replay must match across all three kinds.
// Reseeding on entry makes the result independent of earlier draws.
std::vector<double> Draws(std::uint64_t seed) {
  Random::Seed(seed);
  std::vector<double> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(Random::Range(-200, 250));
    out.push_back(Random::Range(0.5f, 2.5f));
    out.push_back(Random::Value());
  }
  return out;
}

TEST(RandomTest, ASeedReplaysTheSameRun) {
  EXPECT_EQ(Draws(7), Draws(7));
  EXPECT_NE(Draws(7), Draws(8));
  Random::Seed(123);
  EXPECT_EQ(Random::CurrentSeed(), 123u);
}

// Saved replays and simulations depend on these exact numbers: a change of the mapping breaks them.
TEST(RandomTest, SeedGivesTheSameNumbersEverywhere) {
  Random::Seed(42);
  std::vector<int> got;
  for (int i = 0; i < 8; ++i) got.push_back(Random::Range(0, 100));
  EXPECT_EQ(got, (std::vector<int>{6, 24, 50, 62, 81, 28, 36, 44}));
}

TEST(RandomTest, IntegerRangesKeepTheirBounds) {
  Random::Seed(1);
  struct Case {
    int min, max, expectOnly;
  };
  // With no room between the bounds the minimum comes back, even when they are reversed: 7 to 3
  // gives 7.
  for (Case c : {Case{0, 1, 0}, Case{5, 5, 5}, Case{7, 3, 7}})
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(c.min, c.max), c.expectOnly);

  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(-3, 3));
  EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2}));  // every value, never the excluded top

  for (int i = 0; i < 1000; ++i) {
    // The width of this range, 2^32 - 1, does not fit in an int.
    const int v = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
  }
}

TEST(RandomTest, RealRangesIncludeBothEnds) {
  Random::Seed(2);
  EXPECT_EQ(Random::Range(2.f, 2.f), 2.f);
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::Range(0.1f, 0.3f);
    ASSERT_GE(v, 0.1f);
    ASSERT_LE(v, 0.3f);
    const float r = Random::Range(5.f, -5.f);
    ASSERT_GE(r, -5.f);
    ASSERT_LE(r, 5.f);
    const float u = Random::Value();
    ASSERT_GE(u, 0.f);
    ASSERT_LE(u, 1.f);
  }
}

// Room kept for a random count must hold it in long play, without being absurdly generous.
TEST(RandomTest, AShareBoundHoldsWhatUniformDrawsGiveOneChoice) {
  EXPECT_EQ(Random::ShareBound(7, 0), 0u);
  EXPECT_EQ(Random::ShareBound(0, 6), 0u);
  EXPECT_EQ(Random::ShareBound(100, 1), 100u);
  EXPECT_EQ(Random::ShareBound(3, 2), 3u);  // no bound below certainty is left to give

  struct Case {
    std::size_t draws, choices;
  };
  Random::Seed(5);
  for (const Case c : {Case{400, 6}, Case{100, 40}, Case{30, 3}}) {
    const std::size_t bound = Random::ShareBound(c.draws, c.choices);
    // Kept across all rounds and choices, so the bound faces the worst count seen, not an average.
    std::size_t most = 0;
    for (int round = 0; round < 5000; ++round) {
      std::vector<std::size_t> counts(c.choices, 0);
      for (std::size_t d = 0; d < c.draws; ++d) ++counts[Random::Range(0, static_cast<int>(c.choices))];
      for (std::size_t n : counts) most = std::max(most, n);
    }
    const double share = double(c.draws) / double(c.choices);
    EXPECT_LE(most, bound) << c.draws << " among " << c.choices;
    // For 400 draws among 6 the share is about 66.7, so the bound must stay below about 138.
    EXPECT_LT(double(bound), share + 8.0 * std::sqrt(share) + 6.0) << c.draws << " among " << c.choices;
  }
}

}  // namespace
