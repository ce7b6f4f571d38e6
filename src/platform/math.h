#pragma once
// Maths facility: the vector, angle and rotation helpers the game's components use, with the world's
// conventions fixed once (scene.h): y-up, left-handed, +Z forward; a positive angle about +Y turns
// +Z towards +X (to the right); Euler degrees apply Z, then X, then Y.
//
//   glm::vec3 p = engine::MoveTowards(p, target, speed * dt);   // lands on the target, never past it
//   glm::vec3 d = engine::AngleAxis(30, {0, 1, 0}) * forward;    // 30 degrees to the right
//   node->SetRotation(engine::LookRotation(camera->node()->forward()));
//   lid.x = engine::MoveTowardsAngle(lid.x, 120, 720 * dt);      // the shorter way round
//
// Critically damped smoothing (SmoothDamp) lives in smooth_damp.h and comes with this header.
// Everything is inline or forwards to the scene's own rotation code; no state, any thread.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/euler.h"
#include "platform/smooth_damp.h"

namespace engine {

// --- approximate equality -----------------------------------------------------------------------

// Floats equal up to their own precision (relative 1e-6), with a floor near zero.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::min() * 8.0f);
}
// Vectors closer than 1e-5 (squared distance below 1e-10): what "the same point" and "the zero
// vector" mean for the game's direction and position checks.
inline bool Approximately(const glm::vec2& a, const glm::vec2& b) {
  glm::vec2 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}
inline bool Approximately(const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

// --- interpolation --------------------------------------------------------------------------------

inline float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
// t is clamped to [0, 1]; the Unclamped forms extrapolate.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t) { return a + (b - a) * Clamp01(t); }
inline glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * Clamp01(t); }
inline glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * Clamp01(t); }
inline glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }
// Where v lies between a and b, clamped to [0, 1]; 0 when a equals b.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

// Rotations: both take the short way round (q and -q are the same rotation) and return unit length.
inline glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
  return glm::normalize(glm::slerp(a, glm::dot(a, b) < 0.0f ? -b : b, Clamp01(t)));
}
inline glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
  t = Clamp01(t);
  glm::quat c = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(glm::quat(a.w + (c.w - a.w) * t, a.x + (c.x - a.x) * t, a.y + (c.y - a.y) * t,
                                  a.z + (c.z - a.z) * t));
}

// --- stepping towards a target --------------------------------------------------------------------

// One step of at most maxDelta: on the target when it is no farther than that.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
inline glm::vec2 MoveTowards(const glm::vec2& current, const glm::vec2& target, float maxDelta) {
  glm::vec2 d = target - current;
  float len = glm::length(d);
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}
inline glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
  glm::vec3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

// t wrapped into [0, length).
inline float Repeat(float t, float length) {
  float r = t - std::floor(t / length) * length;
  return r >= length ? 0.0f : r;
}
// The signed shortest turn from `current` to `target`, in (-180, 180] degrees.
inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}
// MoveTowards for angles in degrees, the shorter way round. On arrival it answers the target as
// seen from `current` (120 and 480 are the same angle), which is what an Euler field wants.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return current + delta;
  return MoveTowards(current, current + delta, maxDelta);
}

// --- rotations ------------------------------------------------------------------------------------

// `degrees` about `axis` (need not be unit length); positive about +Y turns right.
inline glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
  float len = glm::length(axis);
  if (len == 0.0f) return glm::quat(1, 0, 0, 0);
  return glm::angleAxis(glm::radians(degrees), axis / len);
}
// Euler degrees (applied Z, then X, then Y) to a rotation, and back (each angle in [0, 360)).
inline glm::quat Euler(const glm::vec3& degrees) { return EulerDegreesToQuat(degrees); }
inline glm::vec3 EulerAngles(const glm::quat& q) { return QuatToEulerDegrees(q); }
// LookRotation(forward, up) comes from the scene's rotation code (scene/euler.h): +Z along
// `forward`, +Y as close to `up` as it can be; a zero forward gives the identity.

// Unsigned angle between two directions, in degrees; 0 when either is zero.
inline float Angle(const glm::vec3& from, const glm::vec3& to) {
  float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0.0f;
  return glm::degrees(std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)));
}

}  // namespace engine
