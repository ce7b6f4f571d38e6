#pragma once
// Critically damped smoothing towards a moving target: the value approaches without overshooting,
// `velocity` carries the state between calls (keep it in the caller, start it at zero).
// `smoothTime` is roughly the time to reach the target; `maxSpeed` caps the rate (infinity: none).
// A delta of 0 (a paused game) leaves the value where it is.
#include <glm/glm.hpp>
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = std::numeric_limits<float>::infinity()) {
  if (deltaTime <= 0.0f) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Padé approximation of exp(-x); exact enough for any frame length a game sees.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  change = std::clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot: landing past the target means we arrived.
  if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
    result = originalTarget;
    velocity = (result - originalTarget) / deltaTime;
  }
  return result;
}

inline glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity()) {
  if (deltaTime <= 0.0f) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  glm::vec3 change = current - target;
  const glm::vec3 originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  const float len = glm::length(change);
  if (len > maxChange && len > 0.0f) change *= maxChange / len;
  const glm::vec3 clampedTarget = current - change;
  const glm::vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  glm::vec3 result = clampedTarget + (change + temp) * decay;
  if (glm::dot(originalTarget - current, result - originalTarget) > 0.0f) {
    result = originalTarget;
    velocity = (result - originalTarget) / deltaTime;
  }
  return result;
}

}  // namespace engine
