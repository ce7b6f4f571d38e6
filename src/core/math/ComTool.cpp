/*
 * Compares calendar dates for resets and builds facing rotations. The one-argument IsNeedReset
 * supplies the current ticks to the other overload. GetLookTarget first finds the rotation for a
 * model facing +Z, then corrects it for models built facing another axis.
 */
#include "core/math/ComTool.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/math.h"

bool ComTool::IsNeedReset(std::int64_t lastResetDateTick) {
  return IsNeedReset(lastResetDateTick, engine::Clock::NowTicks());
}

bool ComTool::IsNeedReset(std::int64_t lastResetDateTick, std::int64_t nowTicks) {
  return !engine::Clock::SameDate(lastResetDateTick, nowTicks);
}

using engine::AngleAxis;
using engine::Approximately;

glm::quat ComTool::GetLookTarget(const glm::vec3& selfPos, const glm::vec3& targetPos, const glm::vec3& selfDirection,
                                 const glm::vec3& upwards) {
  const glm::vec3 dir = targetPos - selfPos;
  if (Approximately(dir, glm::vec3(0))) return glm::quat(1, 0, 0, 0);
  // Looking straight along the up axis still gives a valid facing (LookRotation picks another up).
  glm::quat q = engine::LookRotation(dir, upwards);

  const glm::vec3 worldUp(0, 1, 0), worldRight(1, 0, 0);
  // The right-hand factor acts first, in model space: it turns selfDirection onto +Z, which q then
  // turns towards the target. For (0, 1, 0), 90 degrees about X carries +Y to +Z.
  if (Approximately(selfDirection, {0, 0, -1})) return q * AngleAxis(180, worldUp);
  if (Approximately(selfDirection, {0, 1, 0})) return q * AngleAxis(90, worldRight);
  if (Approximately(selfDirection, {0, -1, 0})) return q * AngleAxis(-90, worldRight);
  if (Approximately(selfDirection, {-1, 0, 0})) return q * AngleAxis(90, worldUp);
  if (Approximately(selfDirection, {1, 0, 0})) return q * AngleAxis(-90, worldUp);
  return q;
}
