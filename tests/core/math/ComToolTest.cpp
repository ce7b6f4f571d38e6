/*
 * Checks the date test behind daily resets, the conversion between degrees and radians, the
 * rotation that turns a model towards a target, and the bounds of integer ranges. Most checks run
 * over tables of cases. The clock is static, so the test that fixes it also restores it.
 */
#include "core/math/ComTool.h"

#include <gtest/gtest.h>

#include "core/math/RangeValueInfo.h"
#include "platform/clock.h"

namespace {

using engine::Clock;
using engine::LocalDateTime;

TEST(ComToolTest, IsNeedResetComparesCalendarDates) {
  // Five seconds past midnight makes elapsed time and calendar date disagree: 23:59:59 of the day
  // before is only six seconds ago and needs a reset, while 23:59:59 of the same day, still to
  // come, does not.
  const std::int64_t now = Clock::FromLocalDateTime({2026, 3, 14, 0, 0, 5});
  struct Case {
    std::int64_t last;
    bool reset;
  } cases[] = {
      {0, true},                                                      // never reset
      {Clock::FromLocalDateTime({2026, 3, 14, 0, 0, 0}), false},      // earlier the same day
      {Clock::FromLocalDateTime({2026, 3, 14, 23, 59, 59}), false},   // later the same day
      {Clock::FromLocalDateTime({2026, 3, 13, 23, 59, 59}), true},    // one second before midnight
      {Clock::FromLocalDateTime({2025, 3, 14, 0, 0, 5}), true},       // same day a year ago
      {Clock::FromLocalDateTime({2026, 3, 15, 0, 0, 0}), true},       // a date in the future
      {-5, true},                                                     // damaged: clamped to year 1
      {INT64_MAX, true},
  };
  for (const auto& c : cases) EXPECT_EQ(ComTool::IsNeedReset(c.last, now), c.reset) << c.last;

  // The overload with one argument reads the clock, so the time is fixed. Three seconds back is
  // 00:00:02, still the same date.
  Clock::SetFixedTicks(now);
  EXPECT_TRUE(ComTool::IsNeedReset(0));
  EXPECT_FALSE(ComTool::IsNeedReset(now - 3 * Clock::kTicksPerSecond));
  // Later tests would otherwise keep seeing the fixed time.
  Clock::ResetForTests();
}

TEST(ComToolTest, AngleConversion) {
  EXPECT_NEAR(ComTool::AngleToRadian(180), 3.14159265f, 1e-5f);
  EXPECT_NEAR(ComTool::RadianToAngle(3.1415927f), 180.0f, 1e-4f);
  EXPECT_NEAR(ComTool::RadianToAngle(ComTool::AngleToRadian(37)), 37.0f, 1e-4f);
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(ComToolTest, GetLookTargetPointsTheModelsFacingAtTheTarget) {
  const glm::vec3 self(1, 0, 1);
  // facing is the model's own axis that must end up pointing at the target, not a direction in the
  // world. The straight-up case has its direction parallel to the up axis, where up alone gives no
  // sideways direction.
  struct Case {
    glm::vec3 target;
    glm::vec3 facing;
    const char* what;
  } cases[] = {
      {{1, 0, 5}, {0, 0, 1}, "forward, straight ahead"},
      {{5, 0, 1}, {0, 0, 1}, "forward, to the right"},
      {{-3, 2, -3}, {0, 0, -1}, "back"},
      {{4, 0, 5}, {0, 1, 0}, "up"},
      {{4, 0, 5}, {0, -1, 0}, "down"},
      {{-2, 0, 1}, {-1, 0, 0}, "left"},
      {{1, 0, -6}, {1, 0, 0}, "right"},
      {{1, 7, 1}, {0, 0, 1}, "straight up"},
  };
  for (const auto& c : cases) {
    glm::quat q = ComTool::GetLookTarget(self, c.target, c.facing);
    // The rotation is judged by its effect: applied to the facing axis it must give the unit
    // vector from self to target.
    ExpectNear(q * c.facing, glm::normalize(c.target - self), c.what);
  }
  // Forward facing keeps the up axis upright: positive yaw turns right in this world.
  glm::quat q = ComTool::GetLookTarget(self, {5, 0, 1}, {0, 0, 1});
  ExpectNear(q * glm::vec3(0, 1, 0), {0, 1, 0}, "upright");
  ExpectNear(q * glm::vec3(1, 0, 0), {0, 0, -1}, "right turns to the back");

  // The two points are almost the same, so there is no usable direction to normalise, and the
  // identity rotation (w first) is expected.
  glm::quat same = ComTool::GetLookTarget(self, self + glm::vec3(1e-7f), {0, 0, 1});
  EXPECT_EQ(same, glm::quat(1, 0, 0, 0));
}

// Both ends count by default. A single flag applies to both of them, so {1, 5, false} leaves out 1
// and 5; with two flags, the first is for the lower end and the second for the upper.
TEST(RangeValueInfoTest, CoversTable) {
  struct Case {
    RangeValueInfo range;
    int value;
    bool covered;
  } cases[] = {
      {{1, 5}, 1, true},          {{1, 5}, 5, true},          {{1, 5}, 0, false},        {{1, 5}, 6, false},
      {{1, 5, false}, 1, false},  {{1, 5, false}, 5, false},  {{1, 5, false}, 3, true},
      {{1, 5, true, false}, 1, true}, {{1, 5, true, false}, 5, false},
      {{1, 5, false, true}, 1, false}, {{1, 5, false, true}, 5, true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.range.IsRangeCovers(c.value), c.covered) << c.value;
}

}  // namespace
