#pragma once
// Small helpers many screens and components share: the daily-reset test, angle conversion, and the
// rotation that turns a model towards a target.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/TypeName.h"

class ComTool {
  TIDY_TYPE_NAME("ComTool")

 public:
  // True when the local calendar date of `lastResetDateTick` (local ticks; 0 is the first day of
  // year 1) is not today's. Damaged tick counts are clamped to the range ticks can name.
  static bool IsNeedReset(std::int64_t lastResetDateTick);
  static bool IsNeedReset(std::int64_t lastResetDateTick, std::int64_t nowTicks);

  static float AngleToRadian(float angle) { return angle * 0.017453292f; }
  static float RadianToAngle(float radian) { return radian / 3.1415927f * 180.0f; }

  // The rotation that points the model's `selfDirection` (one of the six axis directions; anything
  // else counts as forward) from selfPos at targetPos. Identity when the two positions coincide.
  static glm::quat GetLookTarget(const glm::vec3& selfPos, const glm::vec3& targetPos, const glm::vec3& selfDirection,
                                 const glm::vec3& upwards = {0, 1, 0});
};
