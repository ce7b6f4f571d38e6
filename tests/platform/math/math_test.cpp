#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/math.h"

using namespace engine;

namespace {

bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

}  // namespace

TEST(MathTest, MoveTowardsLandsOnTheTargetAndNeverPassesIt) {
  struct Case {
    float current, target, step, expected;
  } cases[] = {
      {0, 10, 3, 3}, {0, 10, 10, 10}, {9, 10, 3, 10}, {10, -10, 4, 6}, {5, 5, 1, 5}, {0, 1, 0, 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(MoveTowards(c.current, c.target, c.step), c.expected) << c.current << "->" << c.target;

  // A piece flying to the bag: fixed steps, then exactly on the target.
  glm::vec3 p(0, 0, 0), target(3, 4, 0);
  p = MoveTowards(p, target, 2.0f);
  EXPECT_TRUE(Near(p, {1.2f, 1.6f, 0}));
  p = MoveTowards(p, target, 2.0f);
  p = MoveTowards(p, target, 2.0f);
  EXPECT_EQ(p, target);
  EXPECT_EQ(MoveTowards(target, target, 0.0f), target) << "no step on the spot, no NaN";
  EXPECT_EQ(MoveTowards(glm::vec2(0), glm::vec2(0, 1), 5.0f), glm::vec2(0, 1));
}

TEST(MathTest, AnglesTakeTheShorterWayRound) {
  struct Case {
    float current, target, delta;
  } deltas[] = {{0, 90, 90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -180, 180}, {720, 30, 30}};
  for (const Case& c : deltas) EXPECT_NEAR(DeltaAngle(c.current, c.target), c.delta, 1e-3f) << c.current << "->" << c.target;

  // The can's lid: open towards 120 at 720 degrees a second, 0.05 s frames.
  float lid = 0;
  std::vector<float> seen;
  for (int i = 0; i < 5; ++i) seen.push_back(lid = MoveTowardsAngle(lid, 120, 720 * 0.05f));
  EXPECT_EQ(seen, (std::vector<float>{36, 72, 108, 120, 120}));
  // Across 0: 350 -> 10 goes up through 360, not down through 180, and lands on 10 seen from 350.
  float a = MoveTowardsAngle(350, 10, 15);
  EXPECT_NEAR(a, 365, 1e-3f);
  EXPECT_NEAR(Repeat(MoveTowardsAngle(a, 10, 15), 360), 10, 1e-3f);
  EXPECT_NEAR(Repeat(-30, 360), 330, 1e-4f);
}

TEST(MathTest, RotationsFollowTheWorldsConventions) {
  const glm::vec3 forward(0, 0, 1), up(0, 1, 0);
  // Positive angles about up turn right: the probe fan of the hero.
  EXPECT_TRUE(Near(AngleAxis(90, up) * forward, {1, 0, 0}));
  EXPECT_TRUE(Near(AngleAxis(-90, up) * forward, {-1, 0, 0}));
  EXPECT_TRUE(Near(AngleAxis(45, {0, 5, 0}) * forward, glm::normalize(glm::vec3(1, 0, 1)))) << "axis need not be unit";
  EXPECT_EQ(AngleAxis(30, glm::vec3(0)), glm::quat(1, 0, 0, 0));

  // Looking along a direction puts +Z there and keeps +Y up.
  glm::quat q = LookRotation({1, 0, 0});
  EXPECT_TRUE(Near(q * forward, {1, 0, 0}));
  EXPECT_TRUE(Near(q * up, {0, 1, 0}));
  EXPECT_TRUE(Near(EulerAngles(q), {0, 90, 0}, 1e-2f));
  EXPECT_EQ(LookRotation(glm::vec3(0)), glm::quat(1, 0, 0, 0)) << "nothing to look along";
  glm::quat straightUp = LookRotation({0, 1, 0});
  EXPECT_TRUE(Near(straightUp * forward, {0, 1, 0})) << "looking along the up axis still works";
  EXPECT_FALSE(std::isnan(LookRotation({1, 0, 0}, glm::vec3(0)).w));

  EXPECT_TRUE(Near(EulerAngles(Euler({30, 200, 10})), {30, 200, 10}, 1e-2f));
  EXPECT_NEAR(Angle({1, 0, 0}, {0, 0, 3}), 90, 1e-4f);
  EXPECT_EQ(Angle({0, 0, 0}, {1, 0, 0}), 0);
}

TEST(MathTest, InterpolationClampsAndSlerpGoesTheShortWay) {
  EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 2.0f), 4.0f);
  EXPECT_FLOAT_EQ(LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
  EXPECT_EQ(Lerp(glm::vec3(0), glm::vec3(2, 4, 6), -1.0f), glm::vec3(0));
  EXPECT_FLOAT_EQ(InverseLerp(10, 20, 15), 0.5f);
  EXPECT_FLOAT_EQ(InverseLerp(3, 3, 7), 0.0f);

  // q and -q are one rotation: half way from 0 to 90 degrees is 45 either way it is written.
  glm::quat from = AngleAxis(0, {0, 1, 0}), to = AngleAxis(90, {0, 1, 0});
  for (glm::quat target : {to, -to}) {
    EXPECT_NEAR(EulerAngles(Slerp(from, target, 0.5f)).y, 45, 1e-2f);
    EXPECT_NEAR(EulerAngles(Lerp(from, target, 0.5f)).y, 45, 1e-2f);
  }
  EXPECT_NEAR(EulerAngles(Slerp(from, to, 3.0f)).y, 90, 1e-2f) << "t is clamped";
}

TEST(MathTest, ApproximateEquality) {
  // Vectors: closer than 1e-5 is the same point (the zero-direction checks of the stick and paths).
  EXPECT_TRUE(Approximately(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3 + 5e-6f)));
  EXPECT_FALSE(Approximately(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3 + 2e-5f)));
  EXPECT_TRUE(Approximately(glm::vec2(0), glm::vec2(5e-6f, 0)));
  EXPECT_FALSE(Approximately(glm::vec2(0), glm::vec2(0, 1)));
  // Floats: relative to their size.
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Approximately(1.0f, 1.001f));
  EXPECT_FALSE(Approximately(0.0f, 1e-7f));
  EXPECT_TRUE(Approximately(0.0f, 0.0f));
}
