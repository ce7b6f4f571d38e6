#include "core/math/ComTool.h"

#include <cmath>

#include "platform/clock.h"

bool ComTool::IsNeedReset(std::int64_t lastResetDateTick) {
  return IsNeedReset(lastResetDateTick, engine::Clock::NowTicks());
}

bool ComTool::IsNeedReset(std::int64_t lastResetDateTick, std::int64_t nowTicks) {
  return !engine::Clock::SameDate(lastResetDateTick, nowTicks);
}

namespace {

bool Approximately(const glm::vec3& a, const glm::vec3& b) {
  constexpr float kEpsilon = 1e-5f;
  return std::fabs(a.x - b.x) < kEpsilon && std::fabs(a.y - b.y) < kEpsilon && std::fabs(a.z - b.z) < kEpsilon;
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

}  // namespace

glm::quat ComTool::GetLookTarget(const glm::vec3& selfPos, const glm::vec3& targetPos, const glm::vec3& selfDirection,
                                 const glm::vec3& upwards) {
  const glm::vec3 dir = targetPos - selfPos;
  if (Approximately(dir, glm::vec3(0))) return glm::quat(1, 0, 0, 0);
  // +Z forward in the y-up left-handed world: the left-handed look-at of glm.
  glm::vec3 up = upwards;
  if (glm::length(glm::cross(glm::normalize(dir), glm::normalize(up))) < 1e-6f) {
    // Looking straight along the up axis: any perpendicular up gives a valid facing.
    up = std::fabs(dir.z) < std::fabs(dir.x) ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
  }
  glm::quat q = glm::quatLookAtLH(glm::normalize(dir), glm::normalize(up));

  const glm::vec3 worldUp(0, 1, 0), worldRight(1, 0, 0);
  if (Approximately(selfDirection, {0, 0, -1})) return q * AngleAxis(180, worldUp);
  if (Approximately(selfDirection, {0, 1, 0})) return q * AngleAxis(90, worldRight);
  if (Approximately(selfDirection, {0, -1, 0})) return q * AngleAxis(-90, worldRight);
  if (Approximately(selfDirection, {-1, 0, 0})) return q * AngleAxis(90, worldUp);
  if (Approximately(selfDirection, {1, 0, 0})) return q * AngleAxis(-90, worldUp);
  return q;
}
